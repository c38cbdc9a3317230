#pragma once

class QString;

// The lists' debug lines that a benchmark reads: how many rows a list shows
// with their main information, and the longest wait between two turns of
// the event loop since the list's transfer began. Both cost nothing while
// the lists' debug category is off.
namespace ListTransferProbe {

// A list transfer begins: the longest wait starts again from nothing.
void TransferBegun();
// "<list> list: [transfer ended, ]N of M rows shown", when the pair differs
// from the last one this list logged (or the transfer ended), then the
// longest wait so far. logged holds the list's last pair.
void LogShown(const QString& list, int shown, int rows, bool transferEnded, int logged[2]);

} // namespace ListTransferProbe
