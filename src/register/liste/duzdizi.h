#pragma once
// A growable array of plain values in one block of memory. It grows with realloc, which
// for large blocks moves pages instead of copying them, so filling a long list neither
// copies what it already holds nor touches fresh memory twice.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace kvz {

template <typename T>
class DuzDizi {
    static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

public:
    DuzDizi() = default;
    DuzDizi(const DuzDizi &) = delete;
    DuzDizi &operator=(const DuzDizi &) = delete;
    ~DuzDizi() { std::free(m_veri); }

    size_t size() const { return m_boyut; }
    T *data() { return m_veri; }
    const T *data() const { return m_veri; }
    T &operator[](size_t i) { return m_veri[i]; }
    const T &operator[](size_t i) const { return m_veri[i]; }

    void reserve(size_t kapasite)
    {
        if (kapasite <= m_kapasite)
            return;
        void *yeni = std::realloc(static_cast<void *>(m_veri), kapasite * sizeof(T));
        if (!yeni)
            throw std::bad_alloc();
        m_veri = static_cast<T *>(yeni);
        m_kapasite = kapasite;
    }
    // Appends n values whose bytes are all zero.
    T *sifirEkle(size_t n)
    {
        yerAc(n);
        T *bas = m_veri + m_boyut;
        std::memset(static_cast<void *>(bas), 0, n * sizeof(T));
        m_boyut += n;
        return bas;
    }
    void ekle(const T *kaynak, size_t n)
    {
        if (n == 0)
            return;
        yerAc(n);
        std::memcpy(static_cast<void *>(m_veri + m_boyut), kaynak, n * sizeof(T));
        m_boyut += n;
    }
    void sil(size_t bas, size_t n)
    {
        std::memmove(static_cast<void *>(m_veri + bas), m_veri + bas + n, (m_boyut - bas - n) * sizeof(T));
        m_boyut -= n;
    }
    // Empties the array and gives its memory back.
    void birak()
    {
        std::free(m_veri);
        m_veri = nullptr;
        m_boyut = m_kapasite = 0;
    }
    // Makes this array hold the values of another (a copy of its used part).
    void kopyala(const DuzDizi &kaynak)
    {
        m_boyut = 0;
        ekle(kaynak.m_veri, kaynak.m_boyut);
    }
    void swap(DuzDizi &diger) noexcept
    {
        std::swap(m_veri, diger.m_veri);
        std::swap(m_boyut, diger.m_boyut);
        std::swap(m_kapasite, diger.m_kapasite);
    }

private:
    void yerAc(size_t n)
    {
        if (m_boyut + n > m_kapasite)
            reserve(std::max({m_boyut + n, m_kapasite * 2, size_t(4096 / sizeof(T))}));
    }

    T *m_veri = nullptr;
    size_t m_boyut = 0;
    size_t m_kapasite = 0;
};

} // namespace kvz
