#pragma once
// Writes a list as a web page: a UTF-8 HTML table of bands, captions and rows.

#include "register/cikti/listekaynagi.h"

#include <QString>

namespace kvz {

// Writes the list to `yol`, every cell escaped. The file is replaced only when the whole
// page was written. Gives false, with the reason in *hata, when it fails.
bool htmlYaz(const ListeKaynagi &liste, const QString &yol, QString *hata = nullptr);

// Text made safe for HTML content and attribute values.
QString htmlKacis(const QString &metin);

} // namespace kvz
