#pragma once
// SANE for the tests: a configuration folder of their own whose dll.conf names only the
// `test` backend, so that nothing probes other devices or the network.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace kvz::test {

class SaneOrtami {
public:
    SaneOrtami()
    {
        QFile dll(m_dizin.filePath(QStringLiteral("dll.conf")));
        if (dll.open(QIODevice::WriteOnly))
            dll.write("test\n");
        dll.close();
        qputenv("SANE_CONFIG_DIR", m_dizin.path().toLocal8Bit());
        // The test backend keeps the buffers of a reader it was told to stop; it stays
        // loaded to the end so that the leak checker can name it (see lsan.supp).
        for (const QString &d : QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
            dlopen(QFile::encodeName(QStringLiteral("/usr/lib/%1/sane/libsane-test.so.1").arg(d)).constData(),
                   RTLD_NOW | RTLD_NODELETE);
    }

private:
    QTemporaryDir m_dizin;
};

} // namespace kvz::test
