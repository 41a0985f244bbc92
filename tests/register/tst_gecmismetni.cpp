// The changes of a history row as the list shows them: the register's captions in the
// order of its lists, old → new, the stored codes and sortable dates in the words and
// forms the lists use, the sorted copies of a date left out, a password never shown.

#include "islemgecmisi.h"

#include <QtTest>

using namespace kvz;

class GecmisMetniTesti : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the table, the action, the register number (0 where none applies), the stored
    // JSON of changed fields as [old, new] pairs or bare values, and the exact text expected.
    void degisiklikMetni_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<int>("defter");
        QTest::addColumn<QByteArray>("alanlar");
        QTest::addColumn<QString>("metin");
        // With every old value null only the new values are printed: the empty vnetno and the
        // sortable starih drop out, sgtarih 20250110 becomes 10.01.2025, cikis 0 reads HAYIR and
        // durum 0 reads Kullanımda.
        QTest::newRow("yeni gelen evrak")
            << "gevrak" << "Ekleme" << 1
            << QByteArray(R"({"kayitno":[null, "7"],"evrakno":[null, "E-9"],"gyer":[null, "Konya"],"gtarih":[null, "2024.3.5"],)"
                          R"("vnetno":[null, ""],"starih":[null, "20240305"],"sgtarih":[null, "20250110"],"per":[null, "Ali"],)"
                          R"("cikis":[null, "0"],"durum":[null, "0"]})")
            << "KAYIT NO: 7; EVRAK NO: E-9; GELDİĞİ YER: Konya; GELİŞ TARİHİ: 2024.3.5; GEÇERLİLİK TARİHİ: 10.01.2025; "
               "İŞLEM YAPAN PER.: Ali; ÇIKIŞ: HAYIR; DURUMU: Kullanımda";
        // The JSON lists ack first, yet AÇIKLAMA comes last: captions follow the register's column
        // order, not the key order, and an empty old value shows as (Boş).
        QTest::newRow("gelen evrak degisikligi")
            << "gevrak" << "Değiştirme" << 1
            << QByteArray(R"({"ack":["", "yeni [ek]"],"evrakno":["E-5", "E-55"],"gtarih":["2024.3.5", "2024.3.6"],)"
                          R"("starih":["20240305", "20240306"]})")
            << "EVRAK NO: E-5 → E-55; GELİŞ TARİHİ: 2024.3.5 → 2024.3.6; AÇIKLAMA: (Boş) → yeni [ek]";
        // Escaped quotes and backslashes inside a JSON string are decoded before printing.
        QTest::newRow("tirnakli metin") << "gevrak" << "Değiştirme" << 1
                                        << QByteArray("{\"ack\":[\"a\", \"b \\\"c\\\" \\\\ d\"]}")
                                        << "AÇIKLAMA: a → b \"c\" \\ d";
        // starih is skipped only when gtarih is also present; on its own it prints under GELİŞ
        // TARİHİ as dd.MM.yyyy.
        QTest::newRow("yalniz sirali tarih") << "gevrak" << "Değiştirme" << 1
                                             << QByteArray(R"({"starih":["20240305", "20240306"]})")
                                             << "GELİŞ TARİHİ: 05.03.2024 → 06.03.2024";
        QTest::newRow("iptal") << "gevrak" << "İptal" << 1 << QByteArray(R"({"durum":["0", "1"]})")
                               << "DURUMU: Kullanımda → Kullanım Dışı";
        // In register 2 gid is never printed, gkayitno gets its own caption, and cikis is
        // captioned as the incoming record's exit.
        QTest::newRow("cikis ve isareti")
            << "gevrak2" << "Ekleme" << 2
            << QByteArray(R"({"gid": [null, "12"], "gkayitno": [null, "5"], "kayitno": [null, "3"], "evrakno": [null, "C-3"],)"
                          R"( "gyer": [null, "İzmir"], "durum": [null, "0"], "cikis": ["0", "1"]})")
            << "GİRİŞ KAYIT NO: 5; ÇIKIŞ KAYIT NO: 3; ÇIKIŞ EVRAK NO: C-3; GİDECEĞİ YER: İzmir; DURUMU: Kullanımda; "
               "GELEN EVRAK ÇIKIŞ: HAYIR → EVET";
        // A bare number under gevrak or gevrak2 counts the records the type change touched,
        // printed with "Kayıt".
        QTest::newRow("tur adi ve kayitlari") << "grup" << "Değiştirme" << 0
                                              << QByteArray(R"({"grup": ["Genelge", "Yazı"], "gevrak": 2, "gevrak2": 1})")
                                              << "BELGE TÜRÜ: Genelge → Yazı; DEĞİŞEN GELEN EVRAK: 2 Kayıt; "
                                                 "DEĞİŞEN GİDEN EVRAK: 1 Kayıt";
        // On deletion an [old, null] pair prints just the old value, with no arrow.
        QTest::newRow("tur silme") << "grup" << "Silme" << 0 << QByteArray(R"({"grup":["Genelge", null]})")
                                   << "BELGE TÜRÜ: Genelge";
        // The password entry is a bare word, never the value, and each word maps to a fixed
        // phrase: yeni gives Belirlendi, degisti gives Değiştirildi and ozet gives the login
        // phrase.
        QTest::newRow("yeni hesap") << "sifre" << "Ekleme" << 0
                                    << QByteArray(R"({"adi":[null, "Ali"],"yetki":[null, "1111111"],"sifre":"yeni"})")
                                    << "KULLANICI ADI: Ali; YETKİLERİ: 1111111; ŞİFRE: Belirlendi";
        // Every position that went from 1 to 0 is named, here the fourth and the seventh.
        QTest::newRow("yetki ve sifre") << "sifre" << "Değiştirme" << 0
                                        << QByteArray(R"({"yetki":["1111111", "1110110"],"sifre":"degisti"})")
                                        << "YETKİLERİ: 1111111 → 1110110 (Evrak Silme Kaldırıldı, Yazdırma Kaldırıldı); "
                                           "ŞİFRE: Değiştirildi";
        // The old value "11" is shorter than seven; only the first position, 1 before and 0 after,
        // is named, and the positions the old value lacks add nothing.
        QTest::newRow("kisa yetki") << "sifre" << "Değiştirme" << 0 << QByteArray(R"({"yetki":["11", "0111111"]})")
                                    << "YETKİLERİ: 11 → 0111111 (Kullanıcı Ekleme/Değiştirme Kaldırıldı)";
        QTest::newRow("giris") << "sifre" << "Oturum Açma" << 0 << QByteArray(R"({"sifre": "ozet"})")
                               << "ŞİFRE: Güvenli Biçimde Saklanmak Üzere Özetlendi";
        // An empty change map gives an empty text.
        QTest::newRow("bos giris") << "sifre" << "Oturum Açma" << 0 << QByteArray("{}") << "";
        // With a register given, did, yer and tip are left out, and boyut gets dot thousands
        // separators, so 1234567 becomes 1.234.567 Bayt.
        QTest::newRow("arsiv belgesi")
            << "data" << "Ekleme" << 1
            << QByteArray(R"({"did":[null, "3"],"yer":[null, "1"],"tip":[null, "1"],"ack":[null, "imzalı"],)"
                          R"("tarih":[null, "2024.1.5"],"boyut":[null, "1234567"],"sha256":[null, "ab12"]})")
            << "AÇIKLAMA: imzalı; TARİH: 2024.1.5; BOYUT: 1.234.567 Bayt; SHA-256: ab12";
        // With register 0 the same fields are printed, and tip 1 reads Gelen Evrak.
        QTest::newRow("kaydi bilinmeyen belge")
            << "data" << "Silme" << 0
            << QByteArray(R"({"did":["3", null],"yer":["2", null],"tip":["1", null],"boyut":["10", null]})")
            << "KAYIT: 3; YER: 2; KAYIT TÜRÜ: Gelen Evrak; BOYUT: 10 Bayt";
        // A key with no caption of its own is shown upper-cased.
        QTest::newRow("bilinmeyen alan") << "gevrak" << "Değiştirme" << 1 << QByteArray(R"({"ekalan":["a", "b"]})")
                                         << "EKALAN: a → b";
        QTest::newRow("kacisli ve bosluklu")
            << "gevrak" << "Değiştirme" << 1
            << QByteArray("{ \"gyer\" : [ \"Bal\\u0131kesir\\t\\/\" , null ] , \"ack\":[null,\"\xc3\x87\xc4\xb0\"] }")
            << "GELDİĞİ YER: Balıkesir\t/ → (Boş); AÇIKLAMA: (Boş) → Çİ";
        // Numbers print in plain form, so 1.0e3 gives 1000, and true counts as 1.
        QTest::newRow("sayi ve dogruluk") << "grup" << "Değiştirme" << 0
                                          << QByteArray("{\"gevrak\": 1.0e3, \"gevrak2\": true}")
                                          << "DEĞİŞEN GELEN EVRAK: 1000 Kayıt; DEĞİŞEN GİDEN EVRAK: 1 Kayıt";
        QTest::newRow("bozuk") << "gevrak" << "Değiştirme" << 1 << QByteArray("{\"evrakno\":") << "";
        QTest::newRow("ic ice") << "gevrak" << "Değiştirme" << 1 << QByteArray("{\"evrakno\":{\"a\":1}}") << "";
        QTest::newRow("yarim kacis") << "gevrak" << "Değiştirme" << 1 << QByteArray("{\"evrakno\":[\"\\u12\"]}") << "";
    }
    void degisiklikMetni()
    {
        QFETCH(QString, tablo);
        QFETCH(QString, eylem);
        QFETCH(int, defter);
        QFETCH(QByteArray, alanlar);
        QFETCH(QString, metin);
        QCOMPARE(kvz::degisiklikMetni(tablo, eylem, defter, alanlar), metin);
    }

    // For data, "Digital Arşiv" is joined with the register's name when a register is given.
    void kayitTuru()
    {
        QCOMPARE(gecmisKayitTuru(QStringLiteral("gevrak"), 1), QStringLiteral("Gelen Evrak"));
        QCOMPARE(gecmisKayitTuru(QStringLiteral("gevrak2"), 2), QStringLiteral("Giden Evrak"));
        QCOMPARE(gecmisKayitTuru(QStringLiteral("data"), 2), QStringLiteral("Digital Arşiv / Giden Evrak"));
        QCOMPARE(gecmisKayitTuru(QStringLiteral("data"), 0), QStringLiteral("Digital Arşiv"));
        QCOMPARE(gecmisKayitTuru(QStringLiteral("sifre"), 0), QStringLiteral("Kullanıcı Hesabı"));
    }
};

QTEST_MAIN(GecmisMetniTesti)
#include "tst_gecmismetni.moc"
