#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>

// The QML lobby's texts: its pages read every text by key and area through
// this object ("TranslationModel") and read them all again when the
// language changes.
class CQMLTranslations : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CQMLTranslations)

public:
    ~CQMLTranslations() override;

    Q_INVOKABLE QString getTranslation(QString key, QString area) const;

signals:
    void translationChanged();

private:
    CQMLTranslations();
};
