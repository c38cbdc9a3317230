/*
 * Combines two value models into one range and forwards their QML-side value changes as its own
 * signals. Saving nests each end's complete form under one section; loading hands each nested form
 * back to its end. The step list is not part of the stored form, and the ends are not checked
 * against it or each other.
 */
#include "CModelRangeSlider.h"

namespace {
const QString kRangeSlider = QStringLiteral("rangeslider");
const QString kMin = QStringLiteral("Min");
const QString kMax = QStringLiteral("Max");
} // namespace

CModelRangeSlider::CModelRangeSlider(QObject* parent) : CModelBase(parent)
{
    connect(&m_Min, &CModelValueItem::signal_ValueChanged, this, &CModelRangeSlider::signal_MinValueChanged);
    connect(&m_Max, &CModelValueItem::signal_ValueChanged, this, &CModelRangeSlider::signal_MaxValueChanged);
}

CModelRangeSlider::~CModelRangeSlider() = default;

KV_MODEL_STRING_TYPE(CModelRangeSlider)

void CModelRangeSlider::ToJson(QJsonObject& json) const
{
    CModelBase::ToJson(json);
    QJsonObject min, max;
    // Each end gets its own object because both write the same section names and would overwrite
    // each other in a shared one.
    m_Min.ToJson(min);
    m_Max.ToJson(max);
    QJsonObject own;
    own.insert(kMin, min);
    own.insert(kMax, max);
    json.insert(kRangeSlider, own);
}

bool CModelRangeSlider::FromJson(QJsonObject& json)
{
    CModelBase::FromJson(json);
    if (!json.contains(kRangeSlider))
        return false;
    const QJsonObject own = json.value(kRangeSlider).toObject();
    if (own.contains(kMin)) {
        QJsonObject min = own.value(kMin).toObject();
        // The result is ignored: an end without its value section keeps its numbers, and the load
        // still returns true.
        m_Min.CModelValueItem::FromJson(min);
    }
    if (own.contains(kMax)) {
        QJsonObject max = own.value(kMax).toObject();
        m_Max.CModelValueItem::FromJson(max);
    }
    return true;
}

void CModelRangeSlider::Debug(QDebug& debug) const
{
    CModelBase::Debug(debug);
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << " Min: " << m_Min << " Max: " << m_Max;
}
