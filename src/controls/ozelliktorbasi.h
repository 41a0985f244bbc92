#pragma once
// The property store in which a window keeps the settings of the controls it places:
// named values, names matched without regard to case. A value equal to its default is
// not written, and a missing name reads as its default.

#include <QMap>
#include <QString>
#include <QVariant>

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

} // namespace kvz
