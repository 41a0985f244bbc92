-- Register database and archive database. Running this file again changes nothing.

CREATE DATABASE IF NOT EXISTS pdxevrak CHARACTER SET latin5 COLLATE latin5_turkish_ci;
CREATE DATABASE IF NOT EXISTS belgedata CHARACTER SET latin5 COLLATE latin5_turkish_ci;

USE pdxevrak;

-- Incoming records.
CREATE TABLE IF NOT EXISTS gevrak (
  id       INT UNSIGNED NOT NULL AUTO_INCREMENT,
  kayitno  BIGINT       NULL,
  evrakno  VARCHAR(50)  NULL,
  gyer     VARCHAR(500) NULL,
  gtarih   VARCHAR(10)  NULL,
  vnetno   VARCHAR(50)  NULL,
  bturu    VARCHAR(100) NULL,
  ack      TEXT         NULL,
  starih   CHAR(8)      NULL,
  sgtarih  CHAR(8)      NULL,
  per      VARCHAR(100) NULL,
  cikis    CHAR(1)      NOT NULL DEFAULT '0',
  durum    CHAR(1)      NOT NULL DEFAULT '0',
  PRIMARY KEY (id),
  KEY gevrak_kayitno (kayitno),
  KEY gevrak_evrakno (evrakno),
  KEY gevrak_starih (starih),
  KEY gevrak_sgtarih (sgtarih),
  KEY gevrak_per (per),
  KEY gevrak_bturu (bturu),
  KEY gevrak_vnetno (vnetno)
) ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci;

-- Outgoing records: each the exit of one incoming record (gid).
CREATE TABLE IF NOT EXISTS gevrak2 (
  id       INT UNSIGNED NOT NULL AUTO_INCREMENT,
  gid      INT UNSIGNED NULL,
  gkayitno BIGINT       NULL,
  kayitno  BIGINT       NULL,
  gevrakno VARCHAR(50)  NULL,
  evrakno  VARCHAR(50)  NULL,
  gyer     VARCHAR(500) NULL,
  gtarih   VARCHAR(10)  NULL,
  vnetno   VARCHAR(50)  NULL,
  bturu    VARCHAR(100) NULL,
  ack      TEXT         NULL,
  starih   CHAR(8)      NULL,
  sgtarih  CHAR(8)      NULL,
  per      VARCHAR(100) NULL,
  durum    CHAR(1)      NOT NULL DEFAULT '0',
  PRIMARY KEY (id),
  KEY gevrak2_gid (gid),
  KEY gevrak2_kayitno (kayitno),
  KEY gevrak2_evrakno (evrakno),
  KEY gevrak2_starih (starih),
  KEY gevrak2_sgtarih (sgtarih),
  KEY gevrak2_per (per),
  KEY gevrak2_bturu (bturu),
  KEY gevrak2_vnetno (vnetno)
) ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci;

-- Document types.
CREATE TABLE IF NOT EXISTS grup (
  id    INT UNSIGNED NOT NULL AUTO_INCREMENT,
  grup  VARCHAR(100) NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci;

-- User accounts; sifre holds a salted password hash (or, from an older database, a
-- password in the clear that the next login replaces by its hash).
CREATE TABLE IF NOT EXISTS sifre (
  id     INT UNSIGNED NOT NULL AUTO_INCREMENT,
  adi    VARCHAR(100) NULL,
  sifre  VARCHAR(255) NULL,
  yetki  VARCHAR(20)  NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci;

-- An older database may hold a narrower password column, too narrow for the hash (about
-- 90 characters): widen it. A column as wide or wider stays as it is.
SET @kvz_adim = (SELECT IF(COUNT(*) > 0, 'ALTER TABLE sifre MODIFY sifre VARCHAR(255) NULL', 'DO 0')
                 FROM information_schema.COLUMNS
                 WHERE TABLE_SCHEMA = 'pdxevrak' AND TABLE_NAME = 'sifre' AND COLUMN_NAME = 'sifre'
                   AND DATA_TYPE IN ('char', 'varchar') AND CHARACTER_MAXIMUM_LENGTH < 255);
PREPARE kvz_adim FROM @kvz_adim;
EXECUTE kvz_adim;
DEALLOCATE PREPARE kvz_adim;

USE belgedata;

-- Archived documents: the encrypted zip of a record's scanned pages.
CREATE TABLE IF NOT EXISTS data (
  id     INT UNSIGNED NOT NULL AUTO_INCREMENT,
  did    INT UNSIGNED NULL,
  yer    TINYINT      NULL,
  tip    TINYINT      NULL,
  ack    TEXT         NULL,
  tarih  VARCHAR(10)  NULL,
  data   LONGBLOB     NULL,
  PRIMARY KEY (id),
  KEY data_did (did, yer, tip)
) ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci;
