/*
 * Implements the record of one player as a set of observable values. Each setter hands its member
 * and the matching change signal to one shared helper, and Reset goes through the setters so that
 * bound views follow. Streaming works on the members directly, writes unsigned numbers as signed
 * ones of the same width and restores them on reading. LoadedFromStream then gives a derived class
 * the chance to react to the loaded state.
 */
#include "CPlayerDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>

CPlayerDataModel::CPlayerDataModel(QObject* parent) : QObject(parent)
{
    // A virtual call would not reach a derived class from here; the qualified name makes that
    // plain.
    CPlayerDataModel::Reset();
}

void CPlayerDataModel::SetNickname(const QString& value)
{
    // The member and the signal must belong together: a mismatched pair of the same type would
    // compile and notify the wrong property.
    DataModel::Assign(this, m_strNickname, value, &CPlayerDataModel::signal_NicknameChanged);
}

void CPlayerDataModel::SetBuddy(bool value)
{
    DataModel::Assign(this, m_bBuddy, value, &CPlayerDataModel::signal_BuddyChanged);
}

void CPlayerDataModel::SetInfoText(const QString& value)
{
    DataModel::Assign(this, m_strInfoText, value, &CPlayerDataModel::signal_InfoTextChanged);
}

void CPlayerDataModel::SetSex(quint8 value)
{
    DataModel::Assign(this, m_ucSex, value, &CPlayerDataModel::signal_SexChanged);
}

void CPlayerDataModel::SetVipLevel(quint32 value)
{
    DataModel::Assign(this, m_ulVipLevel, value, &CPlayerDataModel::signal_VipLevelChanged);
}

void CPlayerDataModel::SetCartoonAvatar(quint16 value)
{
    DataModel::Assign(this, m_usCartoonAvatar, value, &CPlayerDataModel::signal_CartoonAvatarChanged);
}

void CPlayerDataModel::SetCustomAvatar(quint32 value)
{
    DataModel::Assign(this, m_ulCustomAvatar, value, &CPlayerDataModel::signal_CustomAvatarChanged);
}

void CPlayerDataModel::SetRating(quint8 value)
{
    DataModel::Assign(this, m_ucRating, value, &CPlayerDataModel::signal_RatingChanged);
}

void CPlayerDataModel::SetNotes(const QString& value)
{
    DataModel::Assign(this, m_strNotes, value, &CPlayerDataModel::signal_NotesChanged);
}

void CPlayerDataModel::SetOnline(bool value)
{
    DataModel::Assign(this, m_bOnline, value, &CPlayerDataModel::signal_OnlineChanged);
}

void CPlayerDataModel::SetBuddyBlocked(bool value)
{
    DataModel::Assign(this, m_bBuddyBlocked, value, &CPlayerDataModel::signal_BuddyBlockedChanged);
}

void CPlayerDataModel::SetChatBlock(bool value)
{
    DataModel::Assign(this, m_bChatBlock, value, &CPlayerDataModel::signal_ChatBlockChanged);
}

void CPlayerDataModel::SetTagID(quint32 value)
{
    DataModel::Assign(this, m_ulTagID, value, &CPlayerDataModel::signal_TagIDChanged);
}

// A new member needs a line here as well, or it keeps the previous player's value when the object
// is used again.
void CPlayerDataModel::Reset()
{
    SetNickname(QString());
    SetBuddy(false);
    SetInfoText(QString());
    SetSex(0);
    SetVipLevel(0);
    SetCartoonAvatar(0);
    SetCustomAvatar(0);
    SetRating(0);
    SetNotes(QString());
    SetOnline(false);
    SetBuddyBlocked(false);
    SetChatBlock(false);
    SetTagID(0);
}

// Empty by default; operator>> calls it last, so an override sees all members filled.
void CPlayerDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CPlayerDataModel& model)
{
    // The casts change the type, not the bytes: a rating of 200 goes out as the qint8 -56, the
    // same byte 0xC8. The order and the widths are the format, so operator>> has to match them one
    // by one.
    stream << model.m_strNickname << model.m_bBuddy << model.m_strInfoText << qint8(model.m_ucSex)
           << qint32(model.m_ulVipLevel) << qint16(model.m_usCartoonAvatar) << qint32(model.m_ulCustomAvatar)
           << qint8(model.m_ucRating) << model.m_strNotes << model.m_bOnline << model.m_bBuddyBlocked
           << model.m_bChatBlock << qint32(model.m_ulTagID);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CPlayerDataModel& model)
{
    // The numbers are read into signed variables of the written widths, because the members are
    // unsigned.
    qint8 sex = 0, rating = 0;
    qint16 cartoon = 0;
    qint32 vip = 0, custom = 0, tag = 0;
    stream >> model.m_strNickname >> model.m_bBuddy >> model.m_strInfoText >> sex >> vip >> cartoon >> custom >>
        rating >> model.m_strNotes >> model.m_bOnline >> model.m_bBuddyBlocked >> model.m_bChatBlock >> tag;
    // Converting back restores the full unsigned range: a cartoon avatar of 40000 was written as
    // -25536 and becomes 40000 again. These assignments bypass the setters, so no change signal is
    // emitted.
    model.m_ucSex = quint8(sex);
    model.m_ulVipLevel = quint32(vip);
    model.m_usCartoonAvatar = quint16(cartoon);
    model.m_ulCustomAvatar = quint32(custom);
    model.m_ucRating = quint8(rating);
    model.m_ulTagID = quint32(tag);
    model.LoadedFromStream();
    return stream;
}

namespace {
QString Label(const char* name)
{
    // One width for all lines keeps the values in a column.
    return DataModel::DebugLabel(name, 37);
}
} // namespace

QDebug operator<<(QDebug debug, const CPlayerDataModel& model)
{
    // Restores the caller's quote and space settings when this function returns.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    debug << '\n' << Label("m_strNickname") << model.m_strNickname;
    debug << '\n' << Label("m_bBuddy") << DataModel::DebugFlag(model.m_bBuddy);
    debug << '\n' << Label("m_strInfoText") << model.m_strInfoText;
    // A quint8 is an unsigned char; the cast settles that it prints as a number.
    debug << '\n' << Label("m_ucSex") << int(model.m_ucSex);
    debug << '\n' << Label("m_ulVipLevel") << model.m_ulVipLevel;
    debug << '\n' << Label("m_usCartoonAvatar") << model.m_usCartoonAvatar;
    debug << '\n' << Label("m_ulCustomAvatar") << model.m_ulCustomAvatar;
    debug << '\n' << Label("m_ucRating") << int(model.m_ucRating);
    debug << '\n' << Label("m_strNotes") << model.m_strNotes;
    debug << '\n' << Label("m_bOnline") << DataModel::DebugFlag(model.m_bOnline);
    debug << '\n' << Label("m_bBuddyBlocked") << DataModel::DebugFlag(model.m_bBuddyBlocked);
    debug << '\n' << Label("m_bChatBlock") << DataModel::DebugFlag(model.m_bChatBlock);
    debug << '\n' << Label("m_ulTagID") << model.m_ulTagID;
    return debug;
}

QDebug operator<<(QDebug debug, CPlayerDataModel* model)
{
    // Handled here because the reference overload needs an object.
    if (!model)
        return debug << "CPlayerDataModel(nullptr)";
    return debug << *model;
}
