#pragma once
// The status commands of the register: cancel a record, put it back into use, cancel all
// exits of an incoming record. Records are never deleted; `durum` and, for incoming
// records, `cikis` change together in one transaction.

#include "komutlar.h"
#include "session/oturum.h"

#include <QString>

namespace kvz {

class ListeVeri;

// Messages and questions of the commands.
namespace durum {
inline const QString zatenIptal = QStringLiteral("Evrak Zaten İptal Edilmiş...");
inline const QString zatenKullanimda = QStringLiteral("Evrak Zaten Kullanımda...");
inline const QString iptalSorusu = QStringLiteral("Kaydi İptal Etmek Istediginize Eminmisiniz ?");
inline const QString kullanimaAlSorusu = QStringLiteral("Evrak Tekrar Kullanıma Alınacak Devam Etmek İstiyormusunuz...?");
inline const QString cikisIptalSorusu = QStringLiteral("Çıkış Kayıtlarını İptal Etmek Istediginize Eminmisiniz ?");
} // namespace durum

// The statements of a command for incoming or outgoing record `id` (`gid`: the incoming
// record of an outgoing one), in one transaction, run again when the server chose it as a
// deadlock's victim; throws VeritabaniHatasi with nothing changed.
void durumuDegistir(DurumKomutu komut, const QString &id, const QString &gid, QSqlDatabase db = Oturum::ana());

// A command on the current row of its list, after the right was granted: row check,
// refusing status, question, statements, removal of the row. A failure is reported and
// keeps the row. True when the statements ran.
bool durumKomutu(ListeVeri &liste, DurumKomutu komut);

} // namespace kvz
