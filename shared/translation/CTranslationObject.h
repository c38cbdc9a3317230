#pragma once

#include "CTranslationItem.h"
#include "orvelle_global.h"

#include <QObject>

// A translatable text as a QObject, for QML lists: its finished text is the
// property "text", announced on every rebuild.
class ORVELLE_EXPORT CTranslationObject : public QObject, public CTranslationItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetTranslatedText WRITE SetText NOTIFY signal_TextChanged)

public:
    explicit CTranslationObject(QObject* parent = nullptr);
    ~CTranslationObject() override;

    using CTranslationItem::operator=;

    void TranslationChanged() override;

signals:
    void signal_TextChanged();

public slots:
    void slot_TranslationChanged();
};
