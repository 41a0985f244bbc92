#pragma once
// A zip written by libzip into memory and its bytes taken out: for the tests and the
// benchmarks that make zips our own packer never writes.

#include <QByteArray>

#include <zip.h>

#include <cstdio>

namespace deneme {

// Closes a zip written into a kept buffer source and gives the buffer's bytes.
inline QByteArray kapatVeAl(zip_t *z, zip_source_t *tampon, zip_error_t &ze)
{
    zip_close(z);
    zip_source_open(tampon);
    zip_source_seek(tampon, 0, SEEK_END);
    QByteArray sonuc(zip_source_tell(tampon), Qt::Uninitialized);
    zip_source_seek(tampon, 0, SEEK_SET);
    zip_source_read(tampon, sonuc.data(), zip_uint64_t(sonuc.size()));
    zip_source_close(tampon);
    zip_source_free(tampon);
    zip_error_fini(&ze);
    return sonuc;
}

} // namespace deneme
