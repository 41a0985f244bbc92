// HTML pages parsed back by Python's own HTML parser.

#include "denemeliste.h"

#include "register/cikti/htmlyazici.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvz;
using namespace kvz::test;

namespace {

// Rows of the table as (text, colspan, header cell) triples, the character set the page
// declares, and the parser's view of the title. The file must decode as strict UTF-8.
const QString ayristirici = QStringLiteral(R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.satirlar, self.satir, self.hucre, self.charset, self.baslik, self.ici = [], None, None, None, "", None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta" and "charset" in a: self.charset = a["charset"]
        elif tag == "tr": self.satir = []
        elif tag in ("th", "td"): self.hucre, self.yayilim, self.tur = [], int(a.get("colspan", "1")), tag
        self.ici = tag
    def handle_endtag(self, tag):
        if tag in ("th", "td"):
            self.satir.append(["".join(self.hucre), self.yayilim, self.tur == "th"]); self.hucre = None
        elif tag == "tr": self.satirlar.append(self.satir)
        self.ici = None
    def handle_data(self, data):
        if self.hucre is not None: self.hucre.append(data)
        elif self.ici == "title": self.baslik += data
p = P()
p.feed(open(sys.argv[1], encoding="utf-8", errors="strict").read())
p.close()
sys.stdout.write(json.dumps({"charset": p.charset, "baslik": p.baslik, "satirlar": p.satirlar}))
)");

// The table as a sheet would show it: a band's title in its first column.
QList<QStringList> tablo(const QJsonArray &satirlar, QList<int> *yayilimlar = nullptr, int *baslikHucresi = nullptr)
{
    QList<QStringList> t;
    for (const QJsonValue &sv : satirlar) {
        QStringList satir;
        for (const QJsonValue &hv : sv.toArray()) {
            const QJsonArray h = hv.toArray();
            satir << h.at(0).toString();
            // Each cell adds its text and then colspan−1 empty strings, so the row matches a
            // sheet's layout; a band cell like ["Evrak Bilgileri", 2, true] becomes "Evrak
            // Bilgileri", "".
            for (int i = 1; i < h.at(1).toInt(); ++i)
                satir << QString();
            // Spans are collected only while the first row is read, since t is still empty then;
            // that row holds the bands.
            if (yayilimlar && t.isEmpty())
                *yayilimlar << h.at(1).toInt();
            // Header cells are counted over every row, so body rows written as th would also raise
            // the count.
            if (baslikHucresi && h.at(2).toBool())
                ++*baslikHucresi;
        }
        t << satir;
    }
    return t;
}

} // namespace

class TstHtmlYazici : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The interpreter path is fixed, and skipping here skips every test of the class.
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("/usr/bin/python3 is missing");
    }

    void hucrelerAyniOkunur_data()
    {
        QTest::addColumn<bool>("bos");
        QTest::newRow("satirli") << false;
        QTest::newRow("bos liste") << true;
    }
    // Every cell comes back as it was, markup characters included; bands span their columns.
    void hucrelerAyniOkunur()
    {
        QFETCH(bool, bos);
        QTemporaryDir d;
        // The file name carries markup characters, and the title check below expects the parsed
        // title to equal this name without ".html".
        const QString yol = d.filePath(QStringLiteral("Gelen <Evrak> & Liste.html"));
        DenemeListe l = ornekListe();
        // The empty case still expects the band and caption rows, so the comparisons below stay
        // the same apart from the data rows.
        if (bos)
            l.satirlar.clear();
        QString hata;
        QVERIFY2(htmlYaz(l, yol, &hata), qPrintable(hata));
        const QJsonObject o = pythonCalistir(ayristirici, yol).object();
        // An empty object means nothing came back from the script, so the field checks below would
        // be meaningless.
        QVERIFY(!o.isEmpty());
        QCOMPARE(o.value("charset").toString(), QStringLiteral("utf-8"));
        QCOMPARE(o.value("baslik").toString(), QStringLiteral("Gelen <Evrak> & Liste"));
        QList<int> yayilimlar;
        int baslikHucresi = 0;
        QCOMPARE(tablo(o.value("satirlar").toArray(), &yayilimlar, &baslikHucresi), l.hucreler());
        // Three cells in the band row, the first spanning two columns, give four columns in all.
        QCOMPARE(yayilimlar, QList<int>({2, 1, 1}));
        // Three band cells and four caption cells are header cells; data rows add none.
        QCOMPARE(baslikHucresi, 3 + 4);
    }

    void kacis()
    {
        // Each of the five markup characters is escaped, the single quote as a numeric reference,
        // while "İ" passes through unchanged.
        QCOMPARE(htmlKacis(QStringLiteral("<a href=\"x\">&'İ</a>")),
                 QStringLiteral("&lt;a href=&quot;x&quot;&gt;&amp;&#39;İ&lt;/a&gt;"));
    }

    void yazilamayanDosya()
    {
        QTemporaryDir d;
        QString hata;
        // The "yok" folder does not exist in a fresh temporary folder, so the write fails and must
        // leave a message in hata.
        QVERIFY(!htmlYaz(ornekListe(), d.filePath(QStringLiteral("yok/liste.html")), &hata));
        QVERIFY(!hata.isEmpty());
    }
};

QTEST_MAIN(TstHtmlYazici)
#include "tst_htmlyazici.moc"
