/*
 * Holds the promotion area's size and layout flag together with two sets of three page addresses,
 * the configured ones and the shown ones. Reset() goes through the setters, while reading from a
 * stream fills the members directly and then calls LoadedFromStream(). The debug output prints the
 * configured addresses in full but hides the shown ones, which may carry the player's session.
 */
#include "CLobbyPromoDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>

CLobbyPromoDataModel::CLobbyPromoDataModel(QObject* parent) : QObject(parent)
{
    // Named with its class because virtual calls in a constructor do not reach a subclass: a
    // subclass that adds fields must reset them itself.
    CLobbyPromoDataModel::Reset();
}

CLobbyPromoDataModel::~CLobbyPromoDataModel() = default;

// The macro arguments are the class, the property name, the parameter type and the member; Reset()
// calls the resulting setters.
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, LongerBottom, bool, m_bLongerBottom)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, Width, int, m_iWidth)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, Height, int, m_iHeight)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, ConfigBottom, const QUrl&, m_urlConfigBottom)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, ConfigRight, const QUrl&, m_urlConfigRight)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, ConfigCorner, const QUrl&, m_urlConfigCorner)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, Bottom, const QUrl&, m_urlBottom)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, Right, const QUrl&, m_urlRight)
KV_DATA_MODEL_SETTER(CLobbyPromoDataModel, Corner, const QUrl&, m_urlCorner)

void CLobbyPromoDataModel::Reset()
{
    SetLongerBottom(false);
    SetWidth(0);
    SetHeight(0);
    SetConfigBottom(QUrl());
    SetConfigRight(QUrl());
    SetConfigCorner(QUrl());
    SetBottom(QUrl());
    SetRight(QUrl());
    SetCorner(QUrl());
}

void CLobbyPromoDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CLobbyPromoDataModel& model)
{
    // The sizes are written as qint32 to fix their width in the stream. The order of the nine
    // fields must match the reading operator exactly.
    stream << model.m_bLongerBottom << qint32(model.m_iWidth) << qint32(model.m_iHeight) << model.m_urlConfigBottom
           << model.m_urlConfigRight << model.m_urlConfigCorner << model.m_urlBottom << model.m_urlRight
           << model.m_urlCorner;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CLobbyPromoDataModel& model)
{
    // Reading needs real qint32 variables to refer to. If the stream ends early, they stay 0.
    qint32 width = 0;
    qint32 height = 0;
    stream >> model.m_bLongerBottom >> width >> height >> model.m_urlConfigBottom >> model.m_urlConfigRight >>
        model.m_urlConfigCorner >> model.m_urlBottom >> model.m_urlRight >> model.m_urlCorner;
    model.m_iWidth = width;
    model.m_iHeight = height;
    // Runs last, when the reads are over, and also after a failed read: only the stream's status()
    // tells whether the values are complete.
    model.LoadedFromStream();
    return stream;
}

namespace {
QString PromoLabel(const char* name)
{
    return DataModel::DebugLabel(name, 37);
}

// A shown page holds the player's session once its web session arrived.
QString Masked(const QUrl& url)
{
    // An empty address and the blank page hold no session, so they are printed as they are; any
    // other becomes "(set)".
    if (url.isEmpty() || url == QUrl(QStringLiteral("about:blank")))
        return url.toString();
    return QStringLiteral("(set)");
}
} // namespace

QDebug operator<<(QDebug debug, const CLobbyPromoDataModel& model)
{
    // Gives the caller's stream its quoting and spacing back on return.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    debug << '\n' << PromoLabel("m_bLongerBottom") << DataModel::DebugFlag(model.m_bLongerBottom);
    debug << '\n' << PromoLabel("m_iWidth") << model.m_iWidth;
    debug << '\n' << PromoLabel("m_iHeight") << model.m_iHeight;
    debug << '\n' << PromoLabel("m_urlConfigBottom") << model.m_urlConfigBottom.toString();
    debug << '\n' << PromoLabel("m_urlConfigRight") << model.m_urlConfigRight.toString();
    debug << '\n' << PromoLabel("m_urlConfigCorner") << model.m_urlConfigCorner.toString();
    // An address that can hold a session has to pass through Masked() before it reaches the log.
    debug << '\n' << PromoLabel("m_urlBottom") << Masked(model.m_urlBottom);
    debug << '\n' << PromoLabel("m_urlRight") << Masked(model.m_urlRight);
    debug << '\n' << PromoLabel("m_urlCorner") << Masked(model.m_urlCorner);
    return debug;
}

KV_DATA_MODEL_DEBUG_POINTER(CLobbyPromoDataModel)
