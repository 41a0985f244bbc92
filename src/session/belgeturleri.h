#pragma once
// Document types (table grup): the sorted list, adding, renaming and deleting. A rename
// also rewrites the type text of every incoming and outgoing record that carries the old
// name.

#include <QString>
#include <QStringList>
#include <QVector>

namespace kvz {

struct BelgeTuru {
    qlonglong id = 0;
    QString grup;
};

class BelgeTurleri {
public:
    // Every type, sorted by name as the server orders texts. Throws VeritabaniHatasi.
    static QVector<BelgeTuru> liste();
    // Type names for the type filters of the main window and the entry windows.
    static QStringList adlar();

    static qlonglong ekle(const QString &grup);
    // Renames the type `id` and rewrites bturu in both register tables where it equals
    // `eskiAdi` exactly (letter case and blanks count), in one transaction. Throws VeritabaniHatasi; nothing is changed then.
    static void degistir(qlonglong id, const QString &eskiAdi, const QString &yeniAdi);
    // Deletes the type; records keep their type text.
    static void sil(qlonglong id);
};

} // namespace kvz
