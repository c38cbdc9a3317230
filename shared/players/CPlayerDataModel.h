/*
 * Declares an observable record of one player for C++ and QML. Each value has a private member, a
 * getter, a setter and a change signal, tied together by a Q_PROPERTY, so a binding reads through
 * the getter and is refreshed by the signal. The values are independent: no setter touches another
 * member. Stream and debug operators are friends because they work on the members themselves.
 */
#pragma once

#include "orvelle_global.h"

#include <QObject>
#include <QString>

// Declarations are enough here, since the operators are only declared; a file that uses them
// includes the full Qt headers.
class QDataStream;
class QDebug;

// What the client knows about one player: the server's part (sex, VIP level,
// information text, rating, online state, avatars) and the logged-in user's
// own part (buddy, notes, blocks, tag). Property names are read by QML.
class ORVELLE_EXPORT CPlayerDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString strNickname READ GetNickname WRITE SetNickname NOTIFY signal_NicknameChanged)
    Q_PROPERTY(bool bBuddy READ GetBuddy WRITE SetBuddy NOTIFY signal_BuddyChanged)
    Q_PROPERTY(QString strInfoText READ GetInfoText WRITE SetInfoText NOTIFY signal_InfoTextChanged)
    Q_PROPERTY(quint8 ucSex READ GetSex WRITE SetSex NOTIFY signal_SexChanged)
    Q_PROPERTY(quint32 ulVipLevel READ GetVipLevel WRITE SetVipLevel NOTIFY signal_VipLevelChanged)
    Q_PROPERTY(quint16 usCartoonAvatar READ GetCartoonAvatar WRITE SetCartoonAvatar NOTIFY signal_CartoonAvatarChanged)
    Q_PROPERTY(quint32 ulCustomAvatar READ GetCustomAvatar WRITE SetCustomAvatar NOTIFY signal_CustomAvatarChanged)
    Q_PROPERTY(quint8 ucRating READ GetRating WRITE SetRating NOTIFY signal_RatingChanged)
    Q_PROPERTY(QString strNotes READ GetNotes WRITE SetNotes NOTIFY signal_NotesChanged)
    Q_PROPERTY(bool bOnline READ GetOnline WRITE SetOnline NOTIFY signal_OnlineChanged)
    Q_PROPERTY(bool bBuddyBlocked READ GetBuddyBlocked WRITE SetBuddyBlocked NOTIFY signal_BuddyBlockedChanged)
    Q_PROPERTY(bool bChatBlock READ GetChatBlock WRITE SetChatBlock NOTIFY signal_ChatBlockChanged)
    Q_PROPERTY(quint32 ulTagID READ GetTagID WRITE SetTagID NOTIFY signal_TagIDChanged)

public:
    // The constructor ends in Reset, which finds the members at their defaults already.
    explicit CPlayerDataModel(QObject* parent = nullptr);

    // Strings are returned by value: the caller's copy stays valid after a later change, and Qt's
    // implicit sharing keeps it cheap.
    QString GetNickname() const { return m_strNickname; }
    bool GetBuddy() const { return m_bBuddy; }
    QString GetInfoText() const { return m_strInfoText; }
    // A plain number; the class neither checks nor interprets it.
    quint8 GetSex() const { return m_ucSex; }
    quint32 GetVipLevel() const { return m_ulVipLevel; }
    // The two avatar numbers are stored side by side. Setting one does not clear the other, so a
    // reader has to choose between them.
    quint16 GetCartoonAvatar() const { return m_usCartoonAvatar; }
    quint32 GetCustomAvatar() const { return m_ulCustomAvatar; }
    quint8 GetRating() const { return m_ucRating; }
    QString GetNotes() const { return m_strNotes; }
    bool GetOnline() const { return m_bOnline; }
    bool GetBuddyBlocked() const { return m_bBuddyBlocked; }
    bool GetChatBlock() const { return m_bChatBlock; }
    quint32 GetTagID() const { return m_ulTagID; }

    // Each setter emits its change signal only when the value changes.
    void SetNickname(const QString& value);
    void SetBuddy(bool value);
    void SetInfoText(const QString& value);
    void SetSex(quint8 value);
    void SetVipLevel(quint32 value);
    void SetCartoonAvatar(quint16 value);
    void SetCustomAvatar(quint32 value);
    void SetRating(quint8 value);
    void SetNotes(const QString& value);
    void SetOnline(bool value);
    // This flag and the chat block are separate: setting one leaves the other and the buddy flag
    // as they are.
    void SetBuddyBlocked(bool value);
    void SetChatBlock(bool value);
    void SetTagID(quint32 value);

    // Every member back to its default through its setter, in member order.
    virtual void Reset();
    // Called after the members were read from a data stream.
    virtual void LoadedFromStream();

    friend ORVELLE_EXPORT QDataStream& operator<<(QDataStream& stream, const CPlayerDataModel& model);
    // Fills the members without the setters. Views bound to the model hear nothing unless
    // LoadedFromStream is overridden to tell them.
    friend ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, CPlayerDataModel& model);
    // The overload for pointers needs no friendship, as it prints through this one.
    friend ORVELLE_EXPORT QDebug operator<<(QDebug debug, const CPlayerDataModel& model);

signals:
    // The Q_PROPERTY lines name these signals in NOTIFY, so a rename has to be made in both
    // places.
    void signal_NicknameChanged(QString value);
    void signal_BuddyChanged(bool value);
    void signal_InfoTextChanged(QString value);
    void signal_SexChanged(quint8 value);
    void signal_VipLevelChanged(quint32 value);
    void signal_CartoonAvatarChanged(quint16 value);
    void signal_CustomAvatarChanged(quint32 value);
    void signal_RatingChanged(quint8 value);
    void signal_NotesChanged(QString value);
    void signal_OnlineChanged(bool value);
    void signal_BuddyBlockedChanged(bool value);
    void signal_ChatBlockChanged(bool value);
    void signal_TagIDChanged(quint32 value);

private:
    // The stream operators and Reset follow this order. A new member has to be added to them by
    // hand, and in the stream it changes the format for data already written.
    QString m_strNickname;
    bool m_bBuddy = false;
    QString m_strInfoText;
    // Streamed as a single byte; a wider type here would need a wider cast on both sides of the
    // stream.
    quint8 m_ucSex = 0;
    quint32 m_ulVipLevel = 0;
    quint16 m_usCartoonAvatar = 0;
    quint32 m_ulCustomAvatar = 0;
    quint8 m_ucRating = 0;
    QString m_strNotes;
    bool m_bOnline = false;
    bool m_bBuddyBlocked = false;
    bool m_bChatBlock = false;
    quint32 m_ulTagID = 0;
};

// Repeated outside the class because a friend declaration alone is found only through the
// argument's type.
ORVELLE_EXPORT QDataStream& operator<<(QDataStream& stream, const CPlayerDataModel& model);
ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, CPlayerDataModel& model);
ORVELLE_EXPORT QDebug operator<<(QDebug debug, const CPlayerDataModel& model);
// Takes a pointer so that a null model can be printed too; without it Qt's output for QObject
// pointers would be chosen and the members would not appear.
ORVELLE_EXPORT QDebug operator<<(QDebug debug, CPlayerDataModel* model);
