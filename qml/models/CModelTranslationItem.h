#pragma once

#include "CModelBase.h"
#include "CTranslationItem.h"

// A control model with a translatable text. Every change of the text made
// through the CTranslationItem operations notifies QML, without an equality
// test: a placeholder may have changed the finished text.
class DERVEL_EXPORT CModelTranslationItem : public CModelBase, public CTranslationItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetTranslatedText WRITE propSetText NOTIFY signal_propTextChanged)

public:
    explicit CModelTranslationItem(QObject* parent = nullptr);
    ~CModelTranslationItem() override;

    void Debug(QDebug& debug) const override;
    const QString& GetStringType() const override;
    void TranslationChanged() override;

    void propSetText(const QString& text);

public slots:
    void slot_SetText(QString text);

signals:
    void signal_propTextChanged();
    void signal_TextChanged();

private slots:
    void slot_TranslationChanged();

private:
    static void RetranslateListed();

    // The texts made on the translation service's thread, in the order
    // made: one connection to the service retranslates them all.
    CModelTranslationItem* m_pPrevListed = nullptr;
    CModelTranslationItem* m_pNextListed = nullptr;
    bool m_bListed = false;
};
