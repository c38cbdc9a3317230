#pragma once

#include <QString>

// What the buddy list remembers of one entry while the window rebuilds its
// entries: whether the player had it open.
class CBuddyItem
{
public:
    explicit CBuddyItem(const QString& nickname);

    QString GetNickName() const { return m_strNickName; }
    bool IsExpanded() const { return m_bExpanded; }
    void SetExpanded(bool expanded) { m_bExpanded = expanded; }

private:
    QString m_strNickName;
    bool m_bExpanded = false;
};
