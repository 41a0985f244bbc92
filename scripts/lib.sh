# Shared set-up steps of scripts/run and scripts/test. Sourced, not run.

KVZ_KOK="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

KVZ_PAKETLER=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql libqt6svg6 qt6-translations-l10n
  libssl-dev libzip-dev libgsf-1-dev libsane-dev libjpeg-dev sane-utils
  mariadb-server mariadb-client
  python3-pyx tango-icon-theme fonts-liberation2 fonts-dejavu-core
)
KVZ_TEST_PAKETLERI=(
  python3 python3-xlrd qpdf poppler-utils img2pdf xvfb xauth imagemagick openssl
)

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

# Private MariaDB server of the project: data under <folder>, loopback only.
# kvz_vt_baslat <folder> <port>
kvz_vt_baslat() {
  local klasor port="$2"
  mkdir -p "$1"
  klasor="$(cd "$1" && pwd)"
  local soket="$klasor/mysql.sock"
  if ! mariadb-admin --no-defaults -uroot --socket="$soket" ping >/dev/null 2>&1; then
    if [ ! -d "$klasor/data/mysql" ]; then
      mariadb-install-db --no-defaults --auth-root-authentication-method=normal --skip-test-db \
        --user="$(id -un)" --datadir="$klasor/data" >"$klasor/install.log" 2>&1 || {
        cat "$klasor/install.log"; return 1; }
    fi
    (mariadbd --no-defaults --user="$(id -un)" --datadir="$klasor/data" --socket="$soket" \
       --port="$port" --bind-address=127.0.0.1 --skip-name-resolve --pid-file="$klasor/mariadbd.pid" \
       --log-error="$klasor/error.log" --max-allowed-packet=512M --innodb-buffer-pool-size=256M \
       --innodb-flush-log-at-trx-commit=2 --character-set-server=latin5 --collation-server=latin5_turkish_ci \
       </dev/null >/dev/null 2>&1 &)
    local i
    for i in $(seq 1 100); do
      mariadb-admin --no-defaults -uroot --socket="$soket" ping >/dev/null 2>&1 && break
      sleep 0.2
    done
    mariadb-admin --no-defaults -uroot --socket="$soket" ping >/dev/null 2>&1 || {
      echo "MariaDB başlatılamadı:"; tail -20 "$klasor/error.log"; return 1; }
  fi
  mariadb --no-defaults -uroot --socket="$soket" <"$KVZ_KOK/sql/schema.sql"
}

# kvz_vt_hesap <folder> <user> <password>: the program's database account, limited to its two databases.
kvz_vt_hesap() {
  local soket="$(cd "$1" && pwd)/mysql.sock" kul="$2" sif="$3"
  local k=${kul//\'/\'\'} s=${sif//\'/\'\'}
  mariadb --no-defaults -uroot --socket="$soket" <<SQL
CREATE USER IF NOT EXISTS '$k'@'127.0.0.1' IDENTIFIED BY '$s';
CREATE USER IF NOT EXISTS '$k'@'localhost' IDENTIFIED BY '$s';
ALTER USER '$k'@'127.0.0.1' IDENTIFIED BY '$s';
ALTER USER '$k'@'localhost' IDENTIFIED BY '$s';
GRANT ALL PRIVILEGES ON pdxevrak.* TO '$k'@'127.0.0.1', '$k'@'localhost';
GRANT ALL PRIVILEGES ON belgedata.* TO '$k'@'127.0.0.1', '$k'@'localhost';
SQL
}

kvz_vt_durdur() {
  local soket="$(cd "$1" && pwd)/mysql.sock"
  mariadb-admin --no-defaults -uroot --socket="$soket" shutdown >/dev/null 2>&1 || true
}

# kvz_program_klasoru <folder> <port>: host file, connection settings and work folders.
kvz_program_klasoru() {
  local klasor="$1" port="$2"
  mkdir -p "$klasor/tarama" "$klasor/ddata"
  printf '127.0.0.1\r\n' >"$klasor/mysqlip.kvz"
  if [ ! -f "$klasor/baglanti.kvz" ]; then
    (umask 077; printf '[mysql]\r\nport=%s\r\nkullanici=kvzyazilim\r\nsifre=58094127\r\n' "$port" >"$klasor/baglanti.kvz")
  else
    sed -i "s/^port=.*/port=$port\r/" "$klasor/baglanti.kvz"
  fi
  chmod 600 "$klasor/baglanti.kvz"
}

kvz_ayar() {  # kvz_ayar <file> <key>
  sed -n "s/^$2=\(.*\)\r\?$/\1/p" "$1" | tr -d '\r' | head -1
}
