/*
 * Stores a value with an upper and a lower limit, each set, saved and loaded independently. The
 * Set methods emit the signals QML binds to; the propSet methods, which QML writes through, emit
 * the other set for C++ listeners such as CModelRangeSlider. Nothing clamps the value to the
 * limits, so the three can be set in any order.
 */
#include "CModelValueItem.h"

namespace {
const QString kValueItem = QStringLiteral("valueitem");
const QString kValue = QStringLiteral("fValue");
const QString kMaxValue = QStringLiteral("fMaxValue");
const QString kMinValue = QStringLiteral("fMinValue");
} // namespace

CModelValueItem::CModelValueItem(QObject* parent) : CModelBase(parent) {}

CModelValueItem::~CModelValueItem() = default;

KV_MODEL_STRING_TYPE(CModelValueItem)

void CModelValueItem::ToJson(QJsonObject& json) const
{
    CModelBase::ToJson(json);
    QJsonObject own;
    own.insert(kValue, m_fValue);
    own.insert(kMaxValue, m_fMaxValue);
    own.insert(kMinValue, m_fMinValue);
    // The section must appear for every state, since the names found in a class's form are cached
    // and compared with stored ones.
    json.insert(kValueItem, own);
}

bool CModelValueItem::FromJson(QJsonObject& json)
{
    CModelBase::FromJson(json);
    if (!json.contains(kValueItem))
        return false;
    const QJsonObject own = json.value(kValueItem).toObject();
    // A missing key keeps the current number, but one of the wrong type gives 0.0. The fields are
    // assigned without a signal, so bound views are not told of a load.
    if (own.contains(kValue))
        m_fValue = own.value(kValue).toDouble(0.0);
    if (own.contains(kMaxValue))
        m_fMaxValue = own.value(kMaxValue).toDouble(0.0);
    if (own.contains(kMinValue))
        m_fMinValue = own.value(kMinValue).toDouble(0.0);
    return true;
}

void CModelValueItem::Debug(QDebug& debug) const
{
    CModelBase::Debug(debug);
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << " Value: " << m_fValue << " MaxValue: " << m_fMaxValue
                              << " MinValue: " << m_fMinValue;
}

void CModelValueItem::SetValue(double value)
{
    if (Assign(m_fValue, value))
        emit signal_propValueChanged();
}

void CModelValueItem::SetMaxValue(double value)
{
    if (Assign(m_fMaxValue, value))
        emit signal_propMaxValueChanged();
}

void CModelValueItem::SetMinValue(double value)
{
    if (Assign(m_fMinValue, value))
        emit signal_propMinValueChanged();
}

void CModelValueItem::propSetValue(double value)
{
    if (Assign(m_fValue, value))
        emit signal_ValueChanged();
}

void CModelValueItem::propSetMaxValue(double value)
{
    if (Assign(m_fMaxValue, value))
        emit signal_MaxValueChanged();
}

void CModelValueItem::propSetMinValue(double value)
{
    if (Assign(m_fMinValue, value))
        emit signal_MinValueChanged();
}
