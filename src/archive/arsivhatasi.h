#pragma once
// A failing step of the archive (work folders, zip, encryption, page files, scanning),
// with its message for the user in the program's own words.

#include <QString>

#include <stdexcept>

namespace kvz {

class ArsivHatasi : public std::runtime_error {
public:
    explicit ArsivHatasi(const QString &mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString &mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};

} // namespace kvz
