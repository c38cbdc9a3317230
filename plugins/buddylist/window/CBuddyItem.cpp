/*
 * Creates an entry's record, closed at first, under its nickname.
 */
#include "CBuddyItem.h"

CBuddyItem::CBuddyItem(const QString& nickname) : m_strNickName(nickname) {}
