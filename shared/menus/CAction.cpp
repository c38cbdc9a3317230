/*
 * Makes a QAction whose text follows the translation and which carries values by name. Both
 * constructors set the text, then connect to CTranslation, whose signal runs ReTranslate.
 */
#include "CAction.h"

#include "CTranslation.h"

CAction::CAction(QString const& text) : QAction(nullptr)
{
    SetText(text);
    ConnectTranslation();
}

CAction::CAction(QString const& key, QString const& area) : QAction(nullptr)
{
    SetTranslationKey(key, area);
    ConnectTranslation();
}

CAction::~CAction() = default;

void CAction::ConnectTranslation()
{
    connect(CTranslation::GetInstance(), SIGNAL(signal_TranslationChanged()), this, SLOT(slot_TranslationChanged()));
}

void CAction::AddParameter(QString const& name, QVariant const& value)
{
    m_hParameters.insert(name, value);
}

void CAction::RemoveParameter(QString const& name)
{
    m_hParameters.remove(name);
}

void CAction::ClearParameters()
{
    m_hParameters.clear();
}

QVariant CAction::GetParameter(QString const& name) const
{
    // An unset name gives an invalid QVariant.
    return m_hParameters.value(name);
}

void CAction::TranslationChanged()
{
    setText(GetTranslatedText());
}

void CAction::slot_Update()
{
    // Handlers may delete this entry, so nothing here touches it after the emit.
    emit signal_Update(this);
}

void CAction::slot_TranslationChanged()
{
    ReTranslate();
}
