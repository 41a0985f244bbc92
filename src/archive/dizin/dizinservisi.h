#pragma once
// The program's background indexing of the archive: one service for the whole program,
// living as long as it runs. It indexes the documents waiting to be indexed (those saved
// before, elsewhere, or while indexing was off) once the session is open, and each
// document "Arşiv Kaydet" stores right after it is stored, away from the windows' thread.

#include <QObject>

namespace kvz::dizin {

class DizinServisi : public QObject {
    Q_OBJECT
public:
    static DizinServisi &ornek();

    // A document was stored: it is indexed in the background (when indexing is on).
    void belgeKaydedildi(qlonglong id);

private:
    DizinServisi() = default;
};

} // namespace kvz::dizin
