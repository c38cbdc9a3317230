/*
 * Holds an image source, normalised before it is compared, so a path and its URL form count as the
 * same value.
 */
#include "CModelImage.h"

#include <utility>

namespace {
QString Normalised(QString src)
{
    static const QString kPrefix = QStringLiteral("file:///");
    if (!src.isEmpty() && !src.startsWith(kPrefix))
        src.prepend(kPrefix);
    return src;
}
} // namespace

CModelImage::CModelImage(QObject* parent) : CModelBase(parent) {}

CModelImage::~CModelImage() = default;

KV_MODEL_STRING_TYPE(CModelImage)

void CModelImage::Debug(QDebug& debug) const
{
    CModelBase::Debug(debug);
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << " Src: " << m_strSrc;
}

void CModelImage::SetSrc(QString src)
{
    if (Assign(m_strSrc, Normalised(std::move(src))))
        emit signal_propSrcChanged();
}

void CModelImage::propSetSrc(QString src)
{
    if (Assign(m_strSrc, Normalised(std::move(src))))
        emit signal_SrcChanged();
}
