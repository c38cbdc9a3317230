/*
 * Implements the preview's picture setters, type name, stream operators and debug output. The
 * setters come from one macro and so keep one rule: a URL equal to the stored one is dropped, a
 * different one is stored and then announced.
 */
#include "CModelPokerTablePreview.h"

#include <utility>

CModelPokerTablePreview::CModelPokerTablePreview(QObject* parent) : QObject(parent) {}

CModelPokerTablePreview::~CModelPokerTablePreview() = default;

const QString& CModelPokerTablePreview::GetStringType() const
{
    // Static because a reference is returned: the string must outlive the call.
    static const QString type = QStringLiteral("CModelPokerTablePreview");
    return type;
}

// Name forms both the setter and the signal, so each use needs the two declared in the class. The
// member is set before the emit, as a QML binding reads the getter again when the signal arrives.
#define KV_PREVIEW_PICTURE(Name, member)                                                                               \
    void CModelPokerTablePreview::Set##Name(QString url)                                                               \
    {                                                                                                                  \
        if (member == url)                                                                                             \
            return;                                                                                                    \
        member = std::move(url);                                                                                       \
        emit signal_prop##Name##Changed();                                                                             \
    }

KV_PREVIEW_PICTURE(Box, m_strBox)
KV_PREVIEW_PICTURE(EmptySeat, m_strEmptySeat)
KV_PREVIEW_PICTURE(EmptyHovSeat, m_strEmptyHovSeat)
KV_PREVIEW_PICTURE(EmptyPreSeat, m_strEmptyPreSeat)
KV_PREVIEW_PICTURE(UsedSeat, m_strUsedSeat)

#undef KV_PREVIEW_PICTURE

QDataStream& operator<<(QDataStream& stream, const CModelPokerTablePreview&)
{
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CModelPokerTablePreview&)
{
    // Reads nothing because the writer wrote nothing: a byte taken here would shift whatever
    // follows in the stream.
    return stream;
}

QDebug operator<<(QDebug debug, const CModelPokerTablePreview&)
{
    // Puts the caller's quoting and spacing settings back on return.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "CModelPokerTablePreview ";
    return debug;
}
