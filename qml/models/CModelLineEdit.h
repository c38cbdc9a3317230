/*
 * Declares a translatable text with an invokable that QML calls to report Enter; the model's text
 * is left unchanged.
 */
#pragma once

#include "CModelTranslationItem.h"

class DERVEL_EXPORT CModelLineEdit : public CModelTranslationItem
{
    Q_OBJECT

public:
    explicit CModelLineEdit(QObject* parent = nullptr);
    ~CModelLineEdit() override;

    const QString& GetStringType() const override;

    Q_INVOKABLE void EnterClicked();

signals:
    void signal_EnterClicked();
};
