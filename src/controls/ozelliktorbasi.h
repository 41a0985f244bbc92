#pragma once
// The property store in which a window keeps the settings of the controls it places:
// named values, names matched without regard to case. A value equal to its default is
// not written, and a missing name reads as its default.

#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace kvz {

class OzellikTorbasi {
public:
    QVariant oku(const QString &ad, const QVariant &varsayilan) const;
    // Writes the value, or removes the name when the value equals its default.
    void yaz(const QString &ad, const QVariant &deger, const QVariant &varsayilan);
    bool varMi(const QString &ad) const { return m_degerler.contains(ad.toLower()); }
    int sayi() const { return int(m_degerler.size()); }
    void temizle() { m_degerler.clear(); }

private:
    QMap<QString, QVariant> m_degerler; // by lower-case name
};

// A stored number, or nothing when the value can't be taken as a 32-bit integer.
std::optional<int> tamsayiOku(const QVariant &v);
// A stored Boolean: true or false, a number (not 0 is true) or the words "True" and "False".
std::optional<bool> mantiksalOku(const QVariant &v);

} // namespace kvz
