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

-- The text index of the archived pages. Every row belongs to one document (data.id) and
-- goes with it: the delete of a document removes its index in the same statement. The
-- key column takes the type of data.id, whatever an older database gave it. Nothing here
-- holds a page's words in the clear.
SET @kvz_belge = (SELECT COLUMN_TYPE FROM information_schema.COLUMNS
                  WHERE TABLE_SCHEMA = 'belgedata' AND TABLE_NAME = 'data' AND COLUMN_NAME = 'id');
-- An older archive table that cannot roll back (MyISAM) takes no foreign key: the index
-- is then made without one, and gets it once the table is converted and this file runs again.
SET @kvz_bagli = (SELECT COUNT(*) FROM information_schema.TABLES
                  WHERE TABLE_SCHEMA = 'belgedata' AND TABLE_NAME = 'data' AND ENGINE = 'InnoDB');

-- dizinbelge: the documents the index is done with. durum 1: indexed (sayfa pages);
-- 2: the document could not be opened (damaged, or saved with another key), not tried
-- again until the whole archive is indexed anew.
SET @kvz_adim = CONCAT('CREATE TABLE IF NOT EXISTS dizinbelge (',
  'belge ', @kvz_belge, ' NOT NULL, ',
  'durum TINYINT UNSIGNED NOT NULL, ',
  'sayfa SMALLINT UNSIGNED NOT NULL DEFAULT 0, ',
  'tarih DATETIME(6) NOT NULL, ',
  'PRIMARY KEY (belge)',
  IF(@kvz_bagli > 0, ', CONSTRAINT dizinbelge_data FOREIGN KEY (belge) REFERENCES data (id) ON DELETE CASCADE', ''),
  ') ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci');
PREPARE kvz_adim FROM @kvz_adim;
EXECUTE kvz_adim;
DEALLOCATE PREPARE kvz_adim;

-- dizinsayfa: what the reader found on each page (words, boxes, confidences, unreadable
-- or not), encrypted with the archive key. sayfa: the page's place in page order, from 1.
SET @kvz_adim = CONCAT('CREATE TABLE IF NOT EXISTS dizinsayfa (',
  'belge ', @kvz_belge, ' NOT NULL, ',
  'sayfa SMALLINT UNSIGNED NOT NULL, ',
  'veri MEDIUMBLOB NOT NULL, ',
  'PRIMARY KEY (belge, sayfa)',
  IF(@kvz_bagli > 0, ', CONSTRAINT dizinsayfa_data FOREIGN KEY (belge) REFERENCES data (id) ON DELETE CASCADE', ''),
  ') ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci');
PREPARE kvz_adim FROM @kvz_adim;
EXECUTE kvz_adim;
DEALLOCATE PREPARE kvz_adim;

-- dizinkelime: the word index. ozet: the keyed hash of a word's normal form or of its
-- stem; tur: 1 the page holds the word in that form, 2 as the stem of a word, 3 both.
SET @kvz_adim = CONCAT('CREATE TABLE IF NOT EXISTS dizinkelime (',
  'ozet BIGINT NOT NULL, ',
  'belge ', @kvz_belge, ' NOT NULL, ',
  'sayfa SMALLINT UNSIGNED NOT NULL, ',
  'tur TINYINT UNSIGNED NOT NULL, ',
  'PRIMARY KEY (ozet, belge, sayfa), ',
  'KEY dizinkelime_belge (belge, sayfa)',
  IF(@kvz_bagli > 0, ', CONSTRAINT dizinkelime_data FOREIGN KEY (belge) REFERENCES data (id) ON DELETE CASCADE', ''),
  ') ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci');
PREPARE kvz_adim FROM @kvz_adim;
EXECUTE kvz_adim;
DEALLOCATE PREPARE kvz_adim;

-- Index tables made beside an archive table that could not roll back get their foreign
-- key once it can; rows of documents deleted meanwhile go first.
DROP PROCEDURE IF EXISTS kvz_dizin_bagla;
DELIMITER //
CREATE PROCEDURE kvz_dizin_bagla(IN tablo VARCHAR(64))
BEGIN
  IF @kvz_bagli > 0 AND NOT EXISTS (
       SELECT 1 FROM information_schema.REFERENTIAL_CONSTRAINTS
       WHERE CONSTRAINT_SCHEMA = 'belgedata' AND TABLE_NAME = tablo AND REFERENCED_TABLE_NAME = 'data') THEN
    SET @kvz_adim = CONCAT('DELETE t FROM ', tablo, ' t LEFT JOIN data d ON d.id = t.belge WHERE d.id IS NULL');
    PREPARE kvz_adim FROM @kvz_adim;
    EXECUTE kvz_adim;
    DEALLOCATE PREPARE kvz_adim;
    SET @kvz_adim = CONCAT('ALTER TABLE ', tablo, ' ADD CONSTRAINT ', tablo,
                           '_data FOREIGN KEY (belge) REFERENCES data (id) ON DELETE CASCADE');
    PREPARE kvz_adim FROM @kvz_adim;
    EXECUTE kvz_adim;
    DEALLOCATE PREPARE kvz_adim;
  END IF;
END//
DELIMITER ;
CALL kvz_dizin_bagla('dizinbelge');
CALL kvz_dizin_bagla('dizinsayfa');
CALL kvz_dizin_bagla('dizinkelime');
DROP PROCEDURE kvz_dizin_bagla;
