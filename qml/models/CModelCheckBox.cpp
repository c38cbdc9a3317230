/*
 * Stores a checkable and a checked flag on top of a translatable text. The Set methods announce a
 * change through the signals QML binds to, the propSet methods through a second pair, so a write
 * from QML reaches the program without notifying QML again. Loading assigns the fields directly
 * and emits neither.
 */
#include "CModelCheckBox.h"

namespace {
const QString kCheckBox = QStringLiteral("checkbox");
const QString kCheckable = QStringLiteral("bCheckable");
const QString kChecked = QStringLiteral("bChecked");
} // namespace

CModelCheckBox::CModelCheckBox(QObject* parent) : CModelTranslationItem(parent) {}

CModelCheckBox::~CModelCheckBox() = default;

KV_MODEL_STRING_TYPE(CModelCheckBox)

void CModelCheckBox::ToJson(QJsonObject& json) const
{
    CModelTranslationItem::ToJson(json);
    QJsonObject own;
    own.insert(kCheckable, m_bCheckable);
    own.insert(kChecked, m_bChecked);
    // Written whatever the flags hold: ReadModelJson refuses a form whose section names differ
    // from those written here.
    json.insert(kCheckBox, own);
}

bool CModelCheckBox::FromJson(QJsonObject& json)
{
    CModelTranslationItem::FromJson(json);
    // The base part has already been applied when this returns false.
    if (!json.contains(kCheckBox))
        return false;
    const QJsonObject own = json.value(kCheckBox).toObject();
    if (own.contains(kCheckable))
        m_bCheckable = own.value(kCheckable).toBool(false);
    if (own.contains(kChecked))
        m_bChecked = own.value(kChecked).toBool(false);
    return true;
}

void CModelCheckBox::Debug(QDebug& debug) const
{
    CModelTranslationItem::Debug(debug);
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << " Checkable: " << (m_bCheckable ? "true" : "false")
                              << " Checked: " << (m_bChecked ? "true" : "false");
}

void CModelCheckBox::SetCheckable(bool checkable)
{
    if (Assign(m_bCheckable, checkable))
        emit signal_propCheckableChanged();
}

void CModelCheckBox::SetChecked(bool checked)
{
    if (Assign(m_bChecked, checked))
        emit signal_propCheckedChanged();
}

void CModelCheckBox::propSetCheckable(bool checkable)
{
    if (Assign(m_bCheckable, checkable))
        emit signal_CheckableChanged();
}

void CModelCheckBox::propSetChecked(bool checked)
{
    if (Assign(m_bChecked, checked))
        emit signal_CheckedChanged();
}
