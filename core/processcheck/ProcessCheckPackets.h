#pragma once

#include "CProcessChecker.h"

#include <QByteArray>
#include <QList>

// The packets of the process blacklist, group "GLOB": the request, the
// server's list and the report of a hit.
namespace ProcessCheckPackets {

QByteArray BuildRequest();
QByteArray BuildReport(quint8 kind, quint32 id);

struct SBlackList
{
    // Open: the payload ends after whole records without a closing tag.
    enum EEnd { Refused, Open, Continues, Complete };
    EEnd end = Refused;
    QList<CProcessChecker::SNameBlackListEntry> names;
    QList<CProcessChecker::SMD5BlackListEntry> md5s;
};

// Reads one list payload, beginning with its tag. A payload that is not a
// list, has a record running past its end, bytes too few for a record tag at
// its end, or an unknown record tag is refused whole: no entry of it counts.
SBlackList ReadBlackList(const QByteArray& payload);

} // namespace ProcessCheckPackets
