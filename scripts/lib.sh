# Shared set-up steps of scripts/run and scripts/test. Sourced, not run.

KVZ_KOK="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

KVZ_PAKETLER=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql libqt6svg6 qt6-translations-l10n
  libssl-dev libzip-dev zlib1g-dev libgsf-1-dev libsane-dev libjpeg-dev sane-utils libcups2-dev
  libtesseract-dev tesseract-ocr-tur tesseract-ocr-eng libstemmer-dev
  mariadb-server mariadb-client mariadb-backup
  python3-pyx tango-icon-theme fonts-liberation2 fonts-dejavu-core
  libqt6sql6-sqlite libqt6sql6-odbc unixodbc tdsodbc
)
KVZ_TEST_PAKETLERI=(
  python3 python3-xlrd qpdf poppler-utils img2pdf xvfb xauth imagemagick gnumeric openssl unzip
  cups-daemon cups-client cups-filters qt6-base-private-dev
)

# The program is a desktop program: without a graphical session Qt cannot open its
# windows. Checked before anything is installed, built or started.
kvz_grafik_oturumu() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Program bir grafik oturumu gerektiriyor: DISPLAY ya da WAYLAND_DISPLAY tanımlı değil." >&2
    echo "scripts/run komutunu masaüstü oturumundaki bir uçbirimden çalıştırın. Veritabanı sunucusu başlatılmadı." >&2
    return 1
  fi
}

kvz_paketleri_kur() {
  local eksik=() p
  for p in "$@"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
      eksik+=("$p")
    fi
  done
  [ ${#eksik[@]} -eq 0 ] && return 0
  echo "Eksik paketler kuruluyor: ${eksik[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1200 update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends "${eksik[@]}"
}

# kvz_derle <build folder> <cmake options...>
kvz_derle() {
  local dizin="$1"; shift
  if [ ! -f "$dizin/build.ninja" ]; then
    cmake -S "$KVZ_KOK" -B "$dizin" -G Ninja "$@"
  fi
  cmake --build "$dizin" --parallel "${KVZ_JOBS:-$(nproc)}"
}

# True when a path reads back from the shell as it stands: letters of the plain alphabet,
# digits and _ . / + , : @ % = - only (no blank, no sign of the shell).
kvz_duz_yol() {  # kvz_duz_yol <path>
  case "$1" in
    *[!A-Za-z0-9_./+,:@%=-]*) return 1 ;;
  esac
}

# A path as the shell reads it back, quoted when it is not plain.
kvz_kabukta() {  # kvz_kabukta <path>
  if kvz_duz_yol "$1"; then
    printf '%s' "$1"
  else
    local t="'"
    printf "'%s'" "${1//$t/$t\\$t$t}"
  fi
}

# Socket of the server of <folder>, as an absolute path.
kvz_vt_soket() {  # kvz_vt_soket <folder>
  echo "$(cd "$1" && pwd)/mysql.sock"
}

# Folder of the server kvz_vt_baslat started in this run, until kvz_vt_kurulum_bitti.
KVZ_VT_BASLATILAN=""
# The server process kvz_vt_baslat launched last, and its folder: it writes its pid file
# only once it has started.
KVZ_VT_SUREC=""
KVZ_VT_SUREC_KLASORU=""

# On an exit before the set-up ends, a server this run started is stopped again, whatever
# the status: ended by a signal it has no trap for (Ctrl+C in scripts/run), bash runs
# this with the status of the command before, often 0.
_kvz_vt_kurulum_cikisi() {
  local kod=$?
  if [ -n "$KVZ_VT_BASLATILAN" ]; then
    echo "Kurulum tamamlanamadı; başlatılan veritabanı sunucusu durduruluyor." >&2
    kvz_vt_durdur "$KVZ_VT_BASLATILAN"
  fi
  return "$kod"
}

# The set-up is over: the server stays up from here on, whatever follows.
kvz_vt_kurulum_bitti() {
  KVZ_VT_BASLATILAN=""
  trap - EXIT
}

# Private MariaDB server of the project: data under <folder>, loopback only. The folder
# (data and socket) is closed to other users; its administrator is the operating-system
# user that owns the server, through the socket (unix_socket authentication). A server
# started here is stopped again when the script ends before kvz_vt_kurulum_bitti.
# kvz_vt_baslat <folder> <port>
kvz_vt_baslat() {
  local klasor port="$2"
  (umask 077; mkdir -p "$1")
  klasor="$(cd "$1" && pwd)"
  chmod 700 "$klasor"
  local soket="$klasor/mysql.sock"
  if ! kvz_vt_calisiyor "$soket"; then
    if (: <>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "Port $port başka bir sunucu tarafından kullanılıyor (örneğin silinmiş bir klasörden kalan bir veritabanı sunucusu)." >&2
      echo "O sunucuyu durdurun ya da KVZ_DB_PORT ile başka bir port seçin." >&2
      return 1
    fi
    if [ ! -d "$klasor/data/mysql" ]; then
      # mariadb-install-db hands the data folder to chown unquoted: a folder whose path is
      # not plain is made through a link of a plain name.
      local veri="$klasor/data" bag="" kod=0
      if ! kvz_duz_yol "$veri"; then
        (umask 077; mkdir -p "$veri") && bag="$(mktemp -d /tmp/kvz-vt.XXXXXX)" && ln -s "$veri" "$bag/data" \
          || { [ -n "$bag" ] && rm -rf "$bag"; return 1; }
        veri="$bag/data"
      fi
      (umask 077; mariadb-install-db --no-defaults --auth-root-authentication-method=socket \
        --auth-root-socket-user="$(id -un)" --skip-test-db --user="$(id -un)" --datadir="$veri" \
        >"$klasor/install.log" 2>&1) || kod=$?
      [ -n "$bag" ] && rm -rf "$bag"
      [ "$kod" -eq 0 ] || { cat "$klasor/install.log"; return 1; }
    fi
    # mariadbd is in /usr/sbin, which is not on an ordinary user's PATH.
    local mariadbd
    mariadbd="$(PATH="$PATH:/usr/sbin" command -v mariadbd)" || { echo "mariadbd bulunamadı." >&2; return 1; }
    # Ctrl+C or SIGTERM while the server is launched waits until the handler that stops
    # it again is in place, and then acts through the caller's own traps. The launching
    # shell ignores Ctrl+C, so that it always hands over the server's pid.
    local kesinti="" tuzaklar
    tuzaklar="$(trap -p INT TERM)"
    trap 'kesinti=INT' INT
    trap 'kesinti=TERM' TERM
    KVZ_VT_SUREC="$(trap '' INT; (umask 077; "$mariadbd" --no-defaults --user="$(id -un)" --datadir="$klasor/data" --socket="$soket" \
       --port="$port" --bind-address=127.0.0.1 --skip-name-resolve --pid-file="$klasor/mariadbd.pid" \
       --log-error="$klasor/error.log" --max-allowed-packet=512M --innodb-buffer-pool-size=256M \
       --innodb-flush-log-at-trx-commit=2 --character-set-server=latin5 --collation-server=latin5_turkish_ci \
       </dev/null >>"$klasor/error.log" 2>&1 & echo $!) )"
    KVZ_VT_SUREC_KLASORU="$klasor"
    KVZ_VT_BASLATILAN="$klasor"
    trap _kvz_vt_kurulum_cikisi EXIT
    trap - INT TERM
    eval "$tuzaklar"
    [ -z "$kesinti" ] || kill -s "$kesinti" "$BASHPID"
    local i
    for i in $(seq 1 100); do
      kvz_vt_calisiyor "$soket" && break
      sleep 0.2
    done
    kvz_vt_calisiyor "$soket" || {
      echo "MariaDB başlatılamadı:"; tail -20 "$klasor/error.log"; kvz_vt_sureci_durdur "$klasor"; return 1; }
  fi
  chmod 700 "$klasor/data" "$soket"
}

# True when the server of the socket answers (even when it refuses the login).
# mariadb-admin catches Ctrl+C and ends as if it had simply finished: a shell waiting
# for it in the foreground would let that Ctrl+C go. Waited for in the background, the
# shell takes it as any other.
kvz_vt_calisiyor() {
  mariadb-admin --no-defaults -u"$(id -un)" --socket="$1" ping >/dev/null 2>&1 &
  wait "$!"
}

# The administrator as the operating-system user through the socket; the SQL comes from
# standard input or a file of the repository, never from settings.
kvz_vt_yonetici() {  # kvz_vt_yonetici <folder> <mariadb options...>
  local soket; soket="$(kvz_vt_soket "$1")"; shift
  mariadb --no-defaults -u"$(id -un)" --socket="$soket" "$@"
}

# kvz_vt_hazirla <folder> <port> <kalvera-vthesap>: the server's accounts brought to the
# safe state (an older folder's root without a password included), then the databases.
kvz_vt_hazirla() {
  local klasor="$1" port="$2" arac="$3"
  "$arac" sunucu --soket "$(kvz_vt_soket "$klasor")"
  kvz_vt_yonetici "$klasor" <"$KVZ_KOK/sql/schema.sql"
  kvz_vt_gecmis "$klasor"
  kvz_vt_islemsiz_tablolar "$klasor"
  local calisan
  calisan="$(kvz_vt_yonetici "$klasor" -N -B -e 'SELECT @@port')"
  if [ "$calisan" != "$port" ]; then
    echo "Bu klasörün veritabanı sunucusu $calisan portunda çalışıyor, $port portunda değil." >&2
    echo "Aynı portu kullanın ya da sunucuyu durdurun: mariadb-admin --socket=$(kvz_vt_soket "$klasor") shutdown" >&2
    return 1
  fi
}

# The history of changes (sql/gecmis.sql): its table, the triggers that write it and the
# login procedure, made by the administrator and run with the administrator's rights. An
# older database gains them; running it again remakes the triggers and routines as they
# are in the file. The file holds Turkish texts: it is sent as UTF-8.
kvz_vt_gecmis() {  # kvz_vt_gecmis <folder>
  kvz_vt_yonetici "$1" --default-character-set=utf8mb4 <"$KVZ_KOK/sql/gecmis.sql"
}

# kvz_vt_hesap <folder> <port> <program folder> <kalvera-vthesap>: the program's account
# as baglanti.kvz of the program folder names it, read by the program's own reader; a
# password is generated into the file when it has none of its own.
kvz_vt_hesap() {
  local soket; soket="$(kvz_vt_soket "$1")"
  KALVERA_HOME="$3" "$4" hesap --soket "$soket" --port "$2"
}

# The pid of the server kvz_vt_baslat launched for <folder>, while that process runs.
_kvz_vt_baslatilan() {  # _kvz_vt_baslatilan <folder>
  [ -n "$KVZ_VT_SUREC" ] && [ "$(cd "$1" 2>/dev/null && pwd)" = "$KVZ_VT_SUREC_KLASORU" ] \
    && [ "$(cat "/proc/$KVZ_VT_SUREC/comm" 2>/dev/null)" = mariadbd ] && echo "$KVZ_VT_SUREC"
}

# A server kvz_vt_baslat launched for <folder> that is still starting (it does not
# answer yet, and has no pid file) is let finish its start, or fail it, for up to two
# minutes: stopped half way through its start, mariadbd may hang for good.
_kvz_vt_baslamasini_bekle() {  # _kvz_vt_baslamasini_bekle <folder>
  local i
  for i in $(seq 1 600); do
    [ -n "$(_kvz_vt_baslatilan "$1")" ] || return 0
    kvz_vt_calisiyor "$(kvz_vt_soket "$1")" && return 0
    sleep 0.2
  done
}

kvz_vt_durdur() {
  local soket; soket="$(kvz_vt_soket "$1")"
  _kvz_vt_baslamasini_bekle "$1"
  mariadb-admin --no-defaults -u"$(id -un)" --socket="$soket" shutdown >/dev/null 2>&1 || kvz_vt_sureci_durdur "$1"
}

# The server process of <folder> by its pid file, for a server that does not let its
# administrator in (yet).
kvz_vt_sureci_durdur() {
  local pid
  pid="$(cat "$1/mariadbd.pid" 2>/dev/null)" || return 0
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
}

# Tables of the two databases that cannot roll back (MyISAM, say, from an older
# database): a save cut off half way may stay half done, and the program cannot run it
# again safely. They are named with the command that converts them; nothing is changed
# unasked.
kvz_vt_islemsiz_tablolar() {  # kvz_vt_islemsiz_tablolar <folder>
  local tablolar
  tablolar="$(kvz_vt_yonetici "$1" -N -B <<'SQL'
SELECT CONCAT(t.TABLE_SCHEMA, '.', t.TABLE_NAME, ' ', t.ENGINE)
  FROM information_schema.TABLES t
  LEFT JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE
 WHERE t.TABLE_SCHEMA IN ('pdxevrak', 'belgedata') AND t.TABLE_TYPE = 'BASE TABLE'
   AND COALESCE(e.TRANSACTIONS, 'NO') <> 'YES'
 ORDER BY 1;
SQL
)" || return 1
  [ -z "$tablolar" ] && return 0
  echo "Uyarı: bu tablolar işlemleri geri alamıyor (eski bir veritabanından):" >&2
  echo "$tablolar" | sed 's/^/  /' >&2
  echo "Bağlantısı yarıda kopan bir kayıt yarım kalabilir. Sunucuyu yedekledikten sonra dönüştürmek için:" >&2
  echo "$tablolar" | while read -r tablo _; do
    echo "  mariadb --socket=$(kvz_vt_soket "$1") -e 'ALTER TABLE $tablo ENGINE=InnoDB'" >&2
  done
}

# kvz_program_klasoru <folder>: host file and work folders; kvz_vt_hesap writes baglanti.kvz.
kvz_program_klasoru() {
  local klasor="$1"
  (umask 077; mkdir -p "$klasor" "$klasor/tarama" "$klasor/ddata")
  # Folders of an older set-up are closed as well, with the page files in them.
  chmod 700 "$klasor/tarama" "$klasor/ddata"
  find "$klasor/tarama" "$klasor/ddata" -maxdepth 1 -type f -exec chmod 600 {} +
  printf '127.0.0.1\r\n' >"$klasor/mysqlip.kvz"
}

# --- Backups (scripts/yedekle, scripts/geriyukle) ---

# A size for people: "1,4 GB", "350 MB", "12 KB".
kvz_boyut() {  # kvz_boyut <bytes>
  awk -v b="$1" 'BEGIN { split("bayt KB MB GB TB", a, " "); i = 1
    while (b >= 1024 && i < 5) { b /= 1024; i++ }
    s = (i == 1 || b >= 100) ? sprintf("%d", b + 0.5) : sprintf("%.1f", b)
    sub(/\./, ",", s); print s " " a[i] }'
}

# A duration for people from milliseconds: "4,2 sn", "3 dk 12 sn", "1 sa 5 dk".
kvz_sure() {  # kvz_sure <ms>
  awk -v ms="$1" 'BEGIN { s = ms / 1000
    if (s < 60) { t = sprintf("%.1f", s); sub(/\./, ",", t); print t " sn" }
    else if (s < 3600) printf "%d dk %d sn\n", s / 60, s % 60
    else printf "%d sa %d dk\n", s / 3600, (s % 3600) / 60 }'
}

# Milliseconds of a clock that only goes forward, for durations.
kvz_ms() {
  awk '{ printf "%d\n", $1 * 1000 }' /proc/uptime
}

# Bytes of the files under a folder.
kvz_klasor_boyutu() {  # kvz_klasor_boyutu <folder>
  du -sb "$1" 2>/dev/null | cut -f1
}

# Free bytes of the file system that holds <path> (an existing path).
kvz_bos_yer() {  # kvz_bos_yer <path>
  df -PB1 "$1" | awk 'NR == 2 { print $4 }'
}

# The series of the MariaDB server installed here (10.11, say).
kvz_mariadb_dizisi() {
  local mariadbd
  mariadbd="$(PATH="$PATH:/usr/sbin" command -v mariadbd)" || return 1
  "$mariadbd" --no-defaults --version | sed -n 's/.* Ver \([0-9][0-9]*\.[0-9][0-9]*\)\..*/\1/p'
}

# The server of <folder> stopped, and its process ended: its files are no longer in
# use and its port is free. False when it is still running after two minutes.
kvz_vt_durdur_bekle() {  # kvz_vt_durdur_bekle <folder>
  local pid i
  pid="$(cat "$1/mariadbd.pid" 2>/dev/null || true)"
  [ -n "$pid" ] || pid="$(_kvz_vt_baslatilan "$1" || true)"
  kvz_vt_durdur "$1"
  for i in $(seq 1 600); do
    if [ -n "$pid" ]; then
      kill -0 "$pid" 2>/dev/null || return 0
    else
      kvz_vt_calisiyor "$(kvz_vt_soket "$1")" || return 0
    fi
    sleep 0.2
  done
  return 1
}

# A note file of mariadb-backup in a backup folder: xtrabackup_<name>, which newer
# versions call mariadb_backup_<name>.
_kvz_yedek_notu() {  # _kvz_yedek_notu <folder> <name>
  local f
  for f in "$1/mariadb_backup_$2" "$1/xtrabackup_$2"; do
    [ -f "$f" ] && { echo "$f"; return 0; }
  done
  return 1
}

# The value of a "key = value" line of a note file; empty when missing.
_kvz_yedek_degeri() {  # _kvz_yedek_degeri <file> <key>
  sed -n "s/^$2[[:space:]]*=[[:space:]]*//p" "$1" 2>/dev/null | head -n 1 | tr -d '\r'
}

# True when <folder> is a whole, prepared backup of mariadb-backup that the server
# installed here starts on as it is; otherwise says why on standard error.
kvz_yedek_denetle() {  # kvz_yedek_denetle <folder>
  local k="$1" not tur bilgi surum dizi sayfa f
  if [ ! -e "$k" ]; then
    if [ -d "$(dirname -- "$k")" ] && [ ! -x "$(dirname -- "$k")" ]; then
      echo "Yedek klasörüne erişilemiyor: $(dirname -- "$k") klasörüne bu kullanıcının ($(id -un)) girme izni yok." >&2; return 1
    fi
    echo "Yedek klasörü bulunamadı: $k" >&2; return 1
  fi
  if [ ! -d "$k" ]; then
    echo "$k bir klasör değil; scripts/yedekle'nin yazdığı tarihli yedek klasörünü verin." >&2; return 1
  fi
  if [ ! -r "$k" ] || [ ! -x "$k" ]; then
    echo "Yedek klasörü okunamıyor: $k klasörünü bu kullanıcının ($(id -un)) okuma izni yok." >&2; return 1
  fi
  if [ -z "$(ls -A "$k" 2>/dev/null)" ]; then
    echo "$k boş bir klasör, yedek değil." >&2; return 1
  fi
  if ! not="$(_kvz_yedek_notu "$k" checkpoints)" || ! bilgi="$(_kvz_yedek_notu "$k" info)"; then
    echo "$k bir yedek klasörü değil: içinde mariadb-backup'ın xtrabackup_checkpoints ve xtrabackup_info dosyaları yok." >&2
    echo "scripts/yedekle'nin yazdığı tarihli yedek klasörünü verin." >&2
    return 1
  fi
  tur="$(_kvz_yedek_degeri "$not" backup_type)"
  case "$tur" in
    log-applied|full-prepared) ;;
    full-backuped)
      echo "$k hazırlanmamış bir yedek: mariadb-backup --prepare çalıştırılmamış, sunucu bu dosyalarla tutarlı açılamaz." >&2
      echo "scripts/yedekle ile alınmış bir yedek verin ya da yedeğin bir kopyasında önce şunu çalıştırın: mariadb-backup --prepare --target-dir=KOPYA" >&2
      return 1 ;;
    incremental)
      echo "$k artımlı bir yedek; tek başına geri yüklenemez." >&2; return 1 ;;
    *)
      echo "$k hazırlanmış bir yedek değil (backup_type = ${tur:-yok})." >&2; return 1 ;;
  esac
  if [ "$(_kvz_yedek_degeri "$bilgi" partial)" = Y ]; then
    echo "$k kısmi bir yedek (yalnızca bazı veritabanları ya da tablolar); geri yüklenemez." >&2; return 1
  fi
  if [ "$(_kvz_yedek_degeri "$bilgi" compressed)" != N ] || [ "$(_kvz_yedek_degeri "$bilgi" format)" != file ]; then
    echo "$k sıkıştırılmış ya da akış olarak yazılmış bir yedek; önce açılıp hazırlanmalı." >&2; return 1
  fi
  surum="$(_kvz_yedek_degeri "$bilgi" server_version)"
  dizi="$(kvz_mariadb_dizisi)" || { echo "mariadbd bulunamadı." >&2; return 1; }
  if [ "$(echo "$surum" | sed -n 's/^\([0-9][0-9]*\.[0-9][0-9]*\)\..*/\1/p')" != "$dizi" ]; then
    echo "$k başka bir MariaDB sürümünün yedeği (${surum:-sürümü yazılı değil}); bu bilgisayardaki sunucu $dizi dizisinden." >&2
    echo "Yedek yalnızca aynı dizinin sunucusuna geri yüklenebilir." >&2
    return 1
  fi
  sayfa="$(_kvz_yedek_degeri "$k/backup-my.cnf" innodb_page_size)"
  if [ "${sayfa:-16384}" != 16384 ]; then
    echo "$k başka bir InnoDB sayfa boyuyla alınmış (innodb_page_size=$sayfa); özel sunucu 16384 kullanıyor." >&2
    return 1
  fi
  for f in backup-my.cnf ibdata1 ib_logfile0 mysql; do
    if [ ! -e "$k/$f" ]; then
      echo "$k eksik bir yedek: $f yok." >&2; return 1
    fi
  done
  f="$(find "$k" ! -readable -print -quit 2>/dev/null)"
  if [ -n "$f" ]; then
    echo "$k içinde bu kullanıcının okuyamadığı dosyalar var (ör. $f)." >&2; return 1
  fi
}
