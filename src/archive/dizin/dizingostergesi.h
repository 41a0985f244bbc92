#pragma once
// The progress of an indexing run in words, for the command-line indexer: a bar that fits
// a terminal line, or a plain line for a log.

#include "dizinleyici.h"

#include <QString>

#include <optional>

namespace kvz::dizin {

// Pages read a second so far; none before the first page.
std::optional<double> sayfaHizi(const DizinIlerlemesi &i);
// The time left in seconds: the pages still to read (those of the documents opened and
// not read, and as many for each document not opened as the opened ones had on average)
// at the speed so far. None while the speed or the size of a document is not known.
std::optional<qint64> kalanSure(const DizinIlerlemesi &i);
// "1:05", "12:00", "1:02:03".
QString sureMetni(qint64 saniye);

// "12/40 belge, 345 sayfa, 8.2 sayfa/sn, kalan 1:20" (and the unreadable pages and the
// documents not opened, when there are any).
QString ilerlemeMetni(const DizinIlerlemesi &i);
// The same behind a bar of the documents done, at most `genislik` characters.
QString ilerlemeCubugu(const DizinIlerlemesi &i, int genislik);
// The closing line of a run.
QString ozetMetni(const DizinIlerlemesi &i);

} // namespace kvz::dizin
