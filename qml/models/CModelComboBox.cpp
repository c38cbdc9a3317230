#include "CModelComboBox.h"

#include "CTranslationObject.h"

CModelComboBox::CModelComboBox(QObject* parent) : CModelCheckBox(parent)
{
    // Sample entries, so a page that shows an unfilled combo box shows
    // something a designer recognises.
    QList<QObject*> samples;
    for (const char* key : {"AAAAA", "BBBBB", "CCCCC", "DDDDD"}) {
        auto* entry = new CTranslationObject;
        entry->SetTranslationKey(QLatin1String(key), QStringLiteral("AAAAA"));
        samples.append(entry);
    }
    m_List.SetModel(samples);
}

CModelComboBox::~CModelComboBox() = default;

KV_MODEL_STRING_TYPE(CModelComboBox)
