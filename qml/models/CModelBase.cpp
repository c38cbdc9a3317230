/*
 * Keeps the state of a control and reports its changes. One macro writes both setters of a
 * property over the same member, so the two differ only in the signal they emit. The JSON form
 * carries just the visible and enabled flags; position and size are not stored.
 */
#include "CModelBase.h"

namespace {
// These keys are part of the stored form: under another spelling FromJson would pass over states
// written earlier.
const QString kBase = QStringLiteral("base");
const QString kVisible = QStringLiteral("bVisible");
const QString kEnabled = QStringLiteral("bEnabled");

const char* YesNo(bool b)
{
    return b ? "true" : "false";
}
} // namespace

CModelBase::CModelBase(QObject* parent) : QObject(parent) {}

CModelBase::~CModelBase() = default;

void CModelBase::ToJson(QJsonObject& json) const
{
    QJsonObject base;
    base.insert(kVisible, m_bVisible);
    base.insert(kEnabled, m_bEnabled);
    json.insert(kBase, base);
}

bool CModelBase::FromJson(QJsonObject& json)
{
    if (!json.contains(kBase))
        return false;
    // A value that is not an object reads as an empty one, so both flags keep their state and the
    // result is still true. A flag that is present but not a boolean becomes false. The members
    // are set directly, without a signal.
    const QJsonObject base = json.value(kBase).toObject();
    if (base.contains(kVisible))
        m_bVisible = base.value(kVisible).toBool(false);
    if (base.contains(kEnabled))
        m_bEnabled = base.value(kEnabled).toBool(false);
    return true;
}

void CModelBase::Debug(QDebug& debug) const
{
    // Restores the caller's quoting and spacing on return.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << GetStringType() << " Visible: " << YesNo(m_bVisible)
                              << " Enabled: " << YesNo(m_bEnabled);
}

// Signal is a separate argument because its name can differ from the property's: SetX(5) on a 0
// emits signal_propPositionXChanged, propSetX(5) emits signal_PositionXChanged, and a repeat emits
// nothing. Type must equal the member's type, or Assign cannot deduce T.
#define KV_MODEL_SETTERS(Type, Name, member, Signal)                                                                   \
    void CModelBase::Set##Name(Type value)                                                                             \
    {                                                                                                                  \
        if (Assign(member, value))                                                                                     \
            emit signal_prop##Signal##Changed();                                                                       \
    }                                                                                                                  \
    void CModelBase::propSet##Name(Type value)                                                                         \
    {                                                                                                                  \
        if (Assign(member, value))                                                                                     \
            emit signal_##Signal##Changed();                                                                           \
    }

KV_MODEL_SETTERS(bool, Visible, m_bVisible, Visible)
KV_MODEL_SETTERS(bool, Enabled, m_bEnabled, Enable)
KV_MODEL_SETTERS(int, X, m_iX, PositionX)
KV_MODEL_SETTERS(int, Y, m_iY, PositionY)
KV_MODEL_SETTERS(double, Width, m_fWidth, Width)
KV_MODEL_SETTERS(double, Height, m_fHeight, Height)

#undef KV_MODEL_SETTERS

void CModelBase::clicked()
{
    emit signal_Clicked();
}

QDebug operator<<(QDebug debug, const CModelBase& model)
{
    // Debug is virtual, so a derived model prints its own form here.
    model.Debug(debug);
    return debug;
}
