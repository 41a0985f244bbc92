#pragma once
// The database session: the main connection to the register database, the archive
// connection, the logged-in user and rights. Every statement carries its values as
// bound parameters.

#include "ayarlar.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <stdexcept>
#include <vector>

class QSqlQuery;

namespace kvz {

// Names of the two connections.
inline constexpr const char *anabaglanti = "anabaglanti";
inline constexpr const char *arsivbaglanti = "arsivbaglanti";

// A failing statement or connection. `sunucuKodu` is the server's error number, 0 when unknown.
class VeritabaniHatasi : public std::runtime_error {
public:
    VeritabaniHatasi(const QString &mesaj, int sunucuKodu = 0)
        : std::runtime_error(mesaj.toStdString()), m_kod(sunucuKodu) {}
    int sunucuKodu() const { return m_kod; }

private:
    int m_kod;
};

// The rows of a result, read at once. NULL stays apart from the empty text.
class Kayitkumesi {
public:
    Kayitkumesi() = default;
    Kayitkumesi(QStringList sutunlar, std::vector<QVector<QVariant>> satirlar)
        : m_sutunlar(std::move(sutunlar)), m_satirlar(std::move(satirlar)) {}

    int satirSayisi() const { return static_cast<int>(m_satirlar.size()); }
    bool bos() const { return m_satirlar.empty(); }
    const QStringList &sutunlar() const { return m_sutunlar; }
    int sutunSirasi(const QString &ad) const;
    // Value of a column by name; an unknown column throws.
    QVariant deger(int satir, const QString &sutun) const;
    // As text; NULL gives the empty text.
    QString metin(int satir, const QString &sutun) const;
    bool bosMu(int satir, const QString &sutun) const { return deger(satir, sutun).isNull(); }

private:
    QStringList m_sutunlar;
    std::vector<QVector<QVariant>> m_satirlar;
};

class Oturum {
public:
    // Opens both connections with the settings of the program folder; throws VeritabaniHatasi.
    static void ac(const BaglantiAyarlari &ayarlar);
    static void kapat();

    static QSqlDatabase ana();
    static QSqlDatabase arsiv();

    // SELECT: all rows, read at once.
    static Kayitkumesi sec(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});
    // INSERT / UPDATE / DELETE: number of rows changed.
    static int calistir(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});
    // INSERT: the key the server assigned.
    static qlonglong ekle(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});
    // A prepared, forward-only query that has been executed; for callers that stream
    // many rows without copying them twice.
    static QSqlQuery sorgu(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});

    // Runs `is` inside one transaction on the connection: committed when it returns,
    // rolled back when it throws (the exception goes on to the caller).
    template <typename F>
    static void islem(QSqlDatabase db, F &&is)
    {
        islemBasla(db);
        try {
            is();
        } catch (...) {
            islemGeriAl(db);
            throw;
        }
        islemBitir(db);
    }

    // The logged-in user (aktifkullanici) and rights (aktifyetki).
    static QString aktifkullanici;
    static QString aktifyetki;

private:
    static void islemBasla(QSqlDatabase db);
    static void islemBitir(QSqlDatabase db);
    static void islemGeriAl(QSqlDatabase db);
};

// Message for the user from a database failure, in the program's own words.
QString veritabaniHataMetni(const VeritabaniHatasi &h);

} // namespace kvz
