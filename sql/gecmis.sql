-- History of changes: the table islem_gecmisi, the triggers that write it in the same
-- transaction as every change of gevrak, gevrak2, grup, sifre and belgedata.data, and the
-- procedure that records logins and logouts. Run by the server's administrator (the
-- triggers and routines run with the administrator's rights); running it again changes
-- nothing. The client must send this file as UTF-8 (--default-character-set=utf8mb4).
--
-- Who works comes from the session: the program sets @kvz_kullanici (the logged-in user)
-- and @kvz_istasyon (the workstation's host name) on every connection it opens. A client
-- that sets nothing is recorded under its database account and host.
--
-- One user action, one row. A change that follows from the action this connection
-- recorded last is written into that action's row instead of a row of its own:
--   * the exit flag `cikis` of an incoming record after one of its exits was registered,
--     cancelled or put back into use, when the flag is what that change implies and what
--     the record's exits now say;
--   * the copies of a user name or a document type in the register that a rename
--     rewrites (from the old name to the new one), counted in the rename's row;
--   * a password kept in the clear replaced by its hash at the login of its account.
-- The action's row is the last row written on this connection (@kvz_gecmis_son). Nothing
-- is lost when a client sets that variable itself: a follow-up is still written, into the
-- row of an action of the same kind.

USE pdxevrak;

CREATE TABLE IF NOT EXISTS islem_gecmisi (
  id        BIGINT UNSIGNED  NOT NULL AUTO_INCREMENT,
  zaman     DATETIME(6)      NOT NULL,           -- server time of the change
  kullanici VARCHAR(100)     NOT NULL,           -- program user (or database account)
  istasyon  VARCHAR(255)     NOT NULL,           -- workstation (or client host)
  hesap     VARCHAR(400)     NOT NULL,           -- database account, user@host
  baglanti  BIGINT UNSIGNED  NOT NULL,           -- server connection id
  eylem     VARCHAR(30)      NOT NULL,           -- Ekleme, Değiştirme, İptal, ...
  tablo     VARCHAR(20)      NULL,               -- gevrak, gevrak2, grup, sifre, data
  satir     BIGINT UNSIGNED  NULL,               -- id of the row in that table
  defter    TINYINT UNSIGNED NULL,               -- register record: 1 incoming, 2 outgoing
  kayit     BIGINT UNSIGNED  NULL,               -- its id
  kayitno   BIGINT           NULL,               -- its register number
  gid       BIGINT UNSIGNED  NULL,               -- outgoing: id of its incoming record
  gkayitno  BIGINT           NULL,               -- outgoing: register number of that record
  ad        VARCHAR(100)     NULL,               -- name of the document type or account
  alanlar   MEDIUMTEXT       NULL,               -- JSON: field -> [old, new]
  -- The window's listings, newest first: by date, by user, by register and number (an
  -- incoming record's exits by their gkayitno). A kind of action or one record (its key
  -- with its number) is picked out of these. Each index more is paid by every save.
  PRIMARY KEY (id),
  KEY islem_gecmisi_zaman (zaman),
  KEY islem_gecmisi_kullanici (kullanici, zaman),
  KEY islem_gecmisi_kayitno (defter, kayitno, zaman),
  KEY islem_gecmisi_gkayitno (gkayitno, zaman)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;

DELIMITER ;;

-- One changed field as a JSON member "ad":[old,new]; NULL when the value stayed the same
-- byte for byte (letter case and trailing blanks count).
CREATE OR REPLACE FUNCTION gecmis_alan(p_ad VARCHAR(20), p_eski MEDIUMTEXT CHARACTER SET utf8mb4,
                                       p_yeni MEDIUMTEXT CHARACTER SET utf8mb4)
  RETURNS MEDIUMTEXT CHARACTER SET utf8mb4 DETERMINISTIC NO SQL
BEGIN
  IF BINARY p_eski <=> BINARY p_yeni THEN
    RETURN NULL;
  END IF;
  RETURN CONCAT('"', p_ad, '":[', IFNULL(JSON_QUOTE(p_eski), 'null'), ',', IFNULL(JSON_QUOTE(p_yeni), 'null'), ']');
END;;

-- Writes one row of the history for the session's user and workstation, and keeps its key
-- as the action that follow-up changes of this connection may belong to.
CREATE OR REPLACE PROCEDURE gecmis_yaz(IN p_eylem VARCHAR(30) CHARACTER SET utf8mb4, IN p_tablo VARCHAR(20),
                                       IN p_satir BIGINT UNSIGNED, IN p_defter TINYINT UNSIGNED,
                                       IN p_kayit BIGINT UNSIGNED, IN p_kayitno BIGINT, IN p_gid BIGINT UNSIGNED,
                                       IN p_gkayitno BIGINT, IN p_ad VARCHAR(100) CHARACTER SET utf8mb4,
                                       IN p_alanlar MEDIUMTEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA
BEGIN
  INSERT INTO pdxevrak.islem_gecmisi
    (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, gid, gkayitno, ad,
     alanlar)
  VALUES
    (NOW(6),
     LEFT(COALESCE(NULLIF(CONVERT(@kvz_kullanici USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', 1)), 100),
     LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
     LEFT(USER(), 400), CONNECTION_ID(), p_eylem, p_tablo, p_satir, p_defter, p_kayit, p_kayitno, p_gid,
     p_gkayitno, LEFT(p_ad, 100), CONCAT('{', p_alanlar, '}'));
  SET @kvz_gecmis_son = LAST_INSERT_ID();
END;;

-- A password kept in the clear, replaced by its hash at the login of its account, written
-- into the row of that login when it is the last row of this connection. p_katlandi is
-- false otherwise: the change then gets a row of its own.
CREATE OR REPLACE PROCEDURE gecmis_giris_katla(IN p_hesap BIGINT UNSIGNED, OUT p_katlandi BOOLEAN)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_id BIGINT UNSIGNED DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_id = NULL;
  SELECT id INTO v_id FROM pdxevrak.islem_gecmisi
   WHERE id = @kvz_gecmis_son AND baglanti = CONNECTION_ID() AND tablo = 'sifre' AND eylem = 'Oturum Açma'
     AND satir = p_hesap;
  IF v_id IS NOT NULL THEN
    UPDATE pdxevrak.islem_gecmisi SET alanlar = JSON_SET(alanlar, '$.sifre', 'ozet') WHERE id = v_id;
  END IF;
  SET p_katlandi = v_id IS NOT NULL;
END;;

-- Incoming records. The register's triggers write their rows themselves, without a
-- routine call, and quote the values with JSON_QUOTE (JSON_ARRAY costs several times as
-- much); a change builds its text only for the fields that changed. A save pays little
-- more than the row of the history.
CREATE OR REPLACE TRIGGER gevrak_gecmis_ekle AFTER INSERT ON gevrak FOR EACH ROW
BEGIN
  INSERT INTO islem_gecmisi
    (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, gid, gkayitno,
     alanlar)
  VALUES
    (NOW(6), LEFT(COALESCE(NULLIF(CONVERT(@kvz_kullanici USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', 1)), 100),
     LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
     LEFT(USER(), 400), CONNECTION_ID(),
     'Ekleme', 'gevrak', NEW.id, 1, NEW.id, NEW.kayitno, NULL, NULL,
     CONCAT('{', CONCAT_WS(',', IF(NEW.kayitno IS NULL, NULL, CONCAT('"kayitno":[null,"', NEW.kayitno, '"]')),
                                        IF(NEW.evrakno IS NULL, NULL, CONCAT('"evrakno":[null,', JSON_QUOTE(NEW.evrakno), ']')),
                                        IF(NEW.gyer IS NULL, NULL, CONCAT('"gyer":[null,', JSON_QUOTE(NEW.gyer), ']')),
                                        IF(NEW.gtarih IS NULL, NULL, CONCAT('"gtarih":[null,', JSON_QUOTE(NEW.gtarih), ']')),
                                        IF(NEW.vnetno IS NULL, NULL, CONCAT('"vnetno":[null,', JSON_QUOTE(NEW.vnetno), ']')),
                                        IF(NEW.bturu IS NULL, NULL, CONCAT('"bturu":[null,', JSON_QUOTE(NEW.bturu), ']')),
                                        IF(NEW.ack IS NULL, NULL, CONCAT('"ack":[null,', JSON_QUOTE(NEW.ack), ']')),
                                        IF(NEW.starih IS NULL, NULL, CONCAT('"starih":[null,', JSON_QUOTE(NEW.starih), ']')),
                                        IF(NEW.sgtarih IS NULL, NULL, CONCAT('"sgtarih":[null,', JSON_QUOTE(NEW.sgtarih), ']')),
                                        IF(NEW.per IS NULL, NULL, CONCAT('"per":[null,', JSON_QUOTE(NEW.per), ']')),
                                        IF(NEW.cikis IS NULL, NULL, CONCAT('"cikis":[null,', JSON_QUOTE(NEW.cikis), ']')),
                                        IF(NEW.durum IS NULL, NULL, CONCAT('"durum":[null,', JSON_QUOTE(NEW.durum), ']'))), '}'));
  SET @kvz_gecmis_son = LAST_INSERT_ID();
END;;

CREATE OR REPLACE TRIGGER gevrak_gecmis_degistir AFTER UPDATE ON gevrak FOR EACH ROW
BEGIN
  DECLARE d MEDIUMTEXT CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE n INT DEFAULT 0;
  DECLARE son VARCHAR(10) DEFAULT NULL;
  DECLARE katlandi BOOLEAN DEFAULT FALSE;
  -- Each changed field, byte for byte, with its old and new value.
  IF NOT (OLD.id <=> NEW.id) THEN
    SET d = CONCAT(d, ',"id":[', IFNULL(CONCAT('"', OLD.id, '"'), 'null'), ',', IFNULL(CONCAT('"', NEW.id, '"'), 'null'), ']'), n = n + 1, son = 'id';
  END IF;
  IF NOT (OLD.kayitno <=> NEW.kayitno) THEN
    SET d = CONCAT(d, ',"kayitno":[', IFNULL(CONCAT('"', OLD.kayitno, '"'), 'null'), ',', IFNULL(CONCAT('"', NEW.kayitno, '"'), 'null'), ']'), n = n + 1, son = 'kayitno';
  END IF;
  IF NOT (BINARY OLD.evrakno <=> BINARY NEW.evrakno) THEN
    SET d = CONCAT(d, ',"evrakno":[', IFNULL(JSON_QUOTE(OLD.evrakno), 'null'), ',', IFNULL(JSON_QUOTE(NEW.evrakno), 'null'), ']'), n = n + 1, son = 'evrakno';
  END IF;
  IF NOT (BINARY OLD.gyer <=> BINARY NEW.gyer) THEN
    SET d = CONCAT(d, ',"gyer":[', IFNULL(JSON_QUOTE(OLD.gyer), 'null'), ',', IFNULL(JSON_QUOTE(NEW.gyer), 'null'), ']'), n = n + 1, son = 'gyer';
  END IF;
  IF NOT (BINARY OLD.gtarih <=> BINARY NEW.gtarih) THEN
    SET d = CONCAT(d, ',"gtarih":[', IFNULL(JSON_QUOTE(OLD.gtarih), 'null'), ',', IFNULL(JSON_QUOTE(NEW.gtarih), 'null'), ']'), n = n + 1, son = 'gtarih';
  END IF;
  IF NOT (BINARY OLD.vnetno <=> BINARY NEW.vnetno) THEN
    SET d = CONCAT(d, ',"vnetno":[', IFNULL(JSON_QUOTE(OLD.vnetno), 'null'), ',', IFNULL(JSON_QUOTE(NEW.vnetno), 'null'), ']'), n = n + 1, son = 'vnetno';
  END IF;
  IF NOT (BINARY OLD.bturu <=> BINARY NEW.bturu) THEN
    SET d = CONCAT(d, ',"bturu":[', IFNULL(JSON_QUOTE(OLD.bturu), 'null'), ',', IFNULL(JSON_QUOTE(NEW.bturu), 'null'), ']'), n = n + 1, son = 'bturu';
  END IF;
  IF NOT (BINARY OLD.ack <=> BINARY NEW.ack) THEN
    SET d = CONCAT(d, ',"ack":[', IFNULL(JSON_QUOTE(OLD.ack), 'null'), ',', IFNULL(JSON_QUOTE(NEW.ack), 'null'), ']'), n = n + 1, son = 'ack';
  END IF;
  IF NOT (BINARY OLD.starih <=> BINARY NEW.starih) THEN
    SET d = CONCAT(d, ',"starih":[', IFNULL(JSON_QUOTE(OLD.starih), 'null'), ',', IFNULL(JSON_QUOTE(NEW.starih), 'null'), ']'), n = n + 1, son = 'starih';
  END IF;
  IF NOT (BINARY OLD.sgtarih <=> BINARY NEW.sgtarih) THEN
    SET d = CONCAT(d, ',"sgtarih":[', IFNULL(JSON_QUOTE(OLD.sgtarih), 'null'), ',', IFNULL(JSON_QUOTE(NEW.sgtarih), 'null'), ']'), n = n + 1, son = 'sgtarih';
  END IF;
  IF NOT (BINARY OLD.per <=> BINARY NEW.per) THEN
    SET d = CONCAT(d, ',"per":[', IFNULL(JSON_QUOTE(OLD.per), 'null'), ',', IFNULL(JSON_QUOTE(NEW.per), 'null'), ']'), n = n + 1, son = 'per';
  END IF;
  IF NOT (BINARY OLD.cikis <=> BINARY NEW.cikis) THEN
    SET d = CONCAT(d, ',"cikis":[', IFNULL(JSON_QUOTE(OLD.cikis), 'null'), ',', IFNULL(JSON_QUOTE(NEW.cikis), 'null'), ']'), n = n + 1, son = 'cikis';
  END IF;
  IF NOT (BINARY OLD.durum <=> BINARY NEW.durum) THEN
    SET d = CONCAT(d, ',"durum":[', IFNULL(JSON_QUOTE(OLD.durum), 'null'), ',', IFNULL(JSON_QUOTE(NEW.durum), 'null'), ']'), n = n + 1, son = 'durum';
  END IF;
  IF n > 0 THEN
    IF n = 1 AND son = 'cikis' THEN
      -- The exit flag after a change of one of the record's exits: into that change's row,
      -- when the flag is what the change implies and what the exits now say.
      UPDATE islem_gecmisi
         SET alanlar = CONCAT(LEFT(alanlar, CHAR_LENGTH(alanlar) - 1), ',"cikis":[', JSON_QUOTE(OLD.cikis), ',',
                              JSON_QUOTE(NEW.cikis), ']}')
       WHERE id = @kvz_gecmis_son AND baglanti = CONNECTION_ID() AND tablo = 'gevrak2' AND gid = NEW.id
         AND ((eylem IN ('Ekleme', 'Kullanıma Alma') AND NEW.cikis = '1') OR (eylem = 'İptal' AND NEW.cikis = '0'))
         AND LOCATE('"cikis":', alanlar) = 0
         AND EXISTS (SELECT 1 FROM gevrak2 WHERE gevrak2.gid = NEW.id AND gevrak2.durum = '0') = (NEW.cikis = '1');
      SET katlandi = ROW_COUNT() = 1;
    ELSEIF n = 1 AND son IN ('per', 'bturu') THEN
      -- A copy of a renamed user or type: counted in the rename's row.
      UPDATE islem_gecmisi SET alanlar = JSON_SET(alanlar, '$.gevrak', COALESCE(JSON_VALUE(alanlar, '$.gevrak'), 0) + 1)
       WHERE id = @kvz_gecmis_son AND baglanti = CONNECTION_ID() AND eylem = 'Değiştirme'
         AND tablo = IF(son = 'per', 'sifre', 'grup')
         AND BINARY IF(son = 'per', JSON_VALUE(alanlar, '$.adi[0]'), JSON_VALUE(alanlar, '$.grup[0]'))
             = BINARY CONVERT(IF(son = 'per', OLD.per, OLD.bturu) USING utf8mb4)
         AND BINARY IF(son = 'per', JSON_VALUE(alanlar, '$.adi[1]'), JSON_VALUE(alanlar, '$.grup[1]'))
             = BINARY CONVERT(IF(son = 'per', NEW.per, NEW.bturu) USING utf8mb4);
      SET katlandi = ROW_COUNT() = 1;
    END IF;
    IF NOT katlandi THEN
      INSERT INTO islem_gecmisi
        (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, gid, gkayitno,
         alanlar)
      VALUES
        (NOW(6), LEFT(COALESCE(NULLIF(CONVERT(@kvz_kullanici USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', 1)), 100),
         LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
         LEFT(USER(), 400), CONNECTION_ID(),
         CASE WHEN OLD.durum <=> NEW.durum THEN 'Değiştirme' WHEN NEW.durum = '1' THEN 'İptal'
              WHEN NEW.durum = '0' THEN 'Kullanıma Alma' ELSE 'Değiştirme' END,
         'gevrak', NEW.id, 1, NEW.id, NEW.kayitno, NULL, NULL, CONCAT('{', SUBSTRING(d, 2), '}'));
      SET @kvz_gecmis_son = LAST_INSERT_ID();
    END IF;
  END IF;
END;;

CREATE OR REPLACE TRIGGER gevrak_gecmis_sil AFTER DELETE ON gevrak FOR EACH ROW
BEGIN
  INSERT INTO islem_gecmisi
    (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, gid, gkayitno,
     alanlar)
  VALUES
    (NOW(6), LEFT(COALESCE(NULLIF(CONVERT(@kvz_kullanici USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', 1)), 100),
     LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
     LEFT(USER(), 400), CONNECTION_ID(),
     'Silme', 'gevrak', OLD.id, 1, OLD.id, OLD.kayitno, NULL, NULL,
     CONCAT('{', CONCAT_WS(',', IF(OLD.kayitno IS NULL, NULL, CONCAT('"kayitno":["', OLD.kayitno, '",null]')),
                                        IF(OLD.evrakno IS NULL, NULL, CONCAT('"evrakno":[', JSON_QUOTE(OLD.evrakno), ',null]')),
                                        IF(OLD.gyer IS NULL, NULL, CONCAT('"gyer":[', JSON_QUOTE(OLD.gyer), ',null]')),
                                        IF(OLD.gtarih IS NULL, NULL, CONCAT('"gtarih":[', JSON_QUOTE(OLD.gtarih), ',null]')),
                                        IF(OLD.vnetno IS NULL, NULL, CONCAT('"vnetno":[', JSON_QUOTE(OLD.vnetno), ',null]')),
                                        IF(OLD.bturu IS NULL, NULL, CONCAT('"bturu":[', JSON_QUOTE(OLD.bturu), ',null]')),
                                        IF(OLD.ack IS NULL, NULL, CONCAT('"ack":[', JSON_QUOTE(OLD.ack), ',null]')),
                                        IF(OLD.starih IS NULL, NULL, CONCAT('"starih":[', JSON_QUOTE(OLD.starih), ',null]')),
                                        IF(OLD.sgtarih IS NULL, NULL, CONCAT('"sgtarih":[', JSON_QUOTE(OLD.sgtarih), ',null]')),
                                        IF(OLD.per IS NULL, NULL, CONCAT('"per":[', JSON_QUOTE(OLD.per), ',null]')),
                                        IF(OLD.cikis IS NULL, NULL, CONCAT('"cikis":[', JSON_QUOTE(OLD.cikis), ',null]')),
                                        IF(OLD.durum IS NULL, NULL, CONCAT('"durum":[', JSON_QUOTE(OLD.durum), ',null]'))), '}'));
  SET @kvz_gecmis_son = LAST_INSERT_ID();
END;;

-- Outgoing records.
CREATE OR REPLACE TRIGGER gevrak2_gecmis_ekle AFTER INSERT ON gevrak2 FOR EACH ROW
BEGIN
  INSERT INTO islem_gecmisi
    (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, gid, gkayitno,
     alanlar)
  VALUES
    (NOW(6), LEFT(COALESCE(NULLIF(CONVERT(@kvz_kullanici USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', 1)), 100),
     LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
     LEFT(USER(), 400), CONNECTION_ID(),
     'Ekleme', 'gevrak2', NEW.id, 2, NEW.id, NEW.kayitno, NEW.gid, NEW.gkayitno,
     CONCAT('{', CONCAT_WS(',', IF(NEW.gid IS NULL, NULL, CONCAT('"gid":[null,"', NEW.gid, '"]')),
                                        IF(NEW.gkayitno IS NULL, NULL, CONCAT('"gkayitno":[null,"', NEW.gkayitno, '"]')),
                                        IF(NEW.kayitno IS NULL, NULL, CONCAT('"kayitno":[null,"', NEW.kayitno, '"]')),
                                        IF(NEW.gevrakno IS NULL, NULL, CONCAT('"gevrakno":[null,', JSON_QUOTE(NEW.gevrakno), ']')),
                                        IF(NEW.evrakno IS NULL, NULL, CONCAT('"evrakno":[null,', JSON_QUOTE(NEW.evrakno), ']')),
                                        IF(NEW.gyer IS NULL, NULL, CONCAT('"gyer":[null,', JSON_QUOTE(NEW.gyer), ']')),
                                        IF(NEW.gtarih IS NULL, NULL, CONCAT('"gtarih":[null,', JSON_QUOTE(NEW.gtarih), ']')),
                                        IF(NEW.vnetno IS NULL, NULL, CONCAT('"vnetno":[null,', JSON_QUOTE(NEW.vnetno), ']')),
                                        IF(NEW.bturu IS NULL, NULL, CONCAT('"bturu":[null,', JSON_QUOTE(NEW.bturu), ']')),
                                        IF(NEW.ack IS NULL, NULL, CONCAT('"ack":[null,', JSON_QUOTE(NEW.ack), ']')),
                                        IF(NEW.starih IS NULL, NULL, CONCAT('"starih":[null,', JSON_QUOTE(NEW.starih), ']')),
                                        IF(NEW.sgtarih IS NULL, NULL, CONCAT('"sgtarih":[null,', JSON_QUOTE(NEW.sgtarih), ']')),
                                        IF(NEW.per IS NULL, NULL, CONCAT('"per":[null,', JSON_QUOTE(NEW.per), ']')),
                                        IF(NEW.durum IS NULL, NULL, CONCAT('"durum":[null,', JSON_QUOTE(NEW.durum), ']'))), '}'));
  SET @kvz_gecmis_son = LAST_INSERT_ID();
END;;

CREATE OR REPLACE TRIGGER gevrak2_gecmis_degistir AFTER UPDATE ON gevrak2 FOR EACH ROW
BEGIN
  DECLARE d MEDIUMTEXT CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE n INT DEFAULT 0;
  DECLARE son VARCHAR(10) DEFAULT NULL;
  DECLARE katlandi BOOLEAN DEFAULT FALSE;
  -- Each changed field, byte for byte, with its old and new value.
  IF NOT (OLD.id <=> NEW.id) THEN
    SET d = CONCAT(d, ',"id":[', IFNULL(CONCAT('"', OLD.id, '"'), 'null'), ',', IFNULL(CONCAT('"', NEW.id, '"'), 'null'), ']'), n = n + 1, son = 'id';
  END IF;
  IF NOT (OLD.gid <=> NEW.gid) THEN
    SET d = CONCAT(d, ',"gid":[', IFNULL(CONCAT('"', OLD.gid, '"'), 'null'), ',', IFNULL(CONCAT('"', NEW.gid, '"'), 'null'), ']'), n = n + 1, son = 'gid';
  END IF;
  IF NOT (OLD.gkayitno <=> NEW.gkayitno) THEN
    SET d = CONCAT(d, ',"gkayitno":[', IFNULL(CONCAT('"', OLD.gkayitno, '"'), 'null'), ',', IFNULL(CONCAT('"', NEW.gkayitno, '"'), 'null'), ']'), n = n + 1, son = 'gkayitno';
  END IF;
  IF NOT (OLD.kayitno <=> NEW.kayitno) THEN
    SET d = CONCAT(d, ',"kayitno":[', IFNULL(CONCAT('"', OLD.kayitno, '"'), 'null'), ',', IFNULL(CONCAT('"', NEW.kayitno, '"'), 'null'), ']'), n = n + 1, son = 'kayitno';
  END IF;
  IF NOT (BINARY OLD.gevrakno <=> BINARY NEW.gevrakno) THEN
    SET d = CONCAT(d, ',"gevrakno":[', IFNULL(JSON_QUOTE(OLD.gevrakno), 'null'), ',', IFNULL(JSON_QUOTE(NEW.gevrakno), 'null'), ']'), n = n + 1, son = 'gevrakno';
  END IF;
  IF NOT (BINARY OLD.evrakno <=> BINARY NEW.evrakno) THEN
    SET d = CONCAT(d, ',"evrakno":[', IFNULL(JSON_QUOTE(OLD.evrakno), 'null'), ',', IFNULL(JSON_QUOTE(NEW.evrakno), 'null'), ']'), n = n + 1, son = 'evrakno';
  END IF;
  IF NOT (BINARY OLD.gyer <=> BINARY NEW.gyer) THEN
    SET d = CONCAT(d, ',"gyer":[', IFNULL(JSON_QUOTE(OLD.gyer), 'null'), ',', IFNULL(JSON_QUOTE(NEW.gyer), 'null'), ']'), n = n + 1, son = 'gyer';
  END IF;
  IF NOT (BINARY OLD.gtarih <=> BINARY NEW.gtarih) THEN
    SET d = CONCAT(d, ',"gtarih":[', IFNULL(JSON_QUOTE(OLD.gtarih), 'null'), ',', IFNULL(JSON_QUOTE(NEW.gtarih), 'null'), ']'), n = n + 1, son = 'gtarih';
  END IF;
  IF NOT (BINARY OLD.vnetno <=> BINARY NEW.vnetno) THEN
    SET d = CONCAT(d, ',"vnetno":[', IFNULL(JSON_QUOTE(OLD.vnetno), 'null'), ',', IFNULL(JSON_QUOTE(NEW.vnetno), 'null'), ']'), n = n + 1, son = 'vnetno';
  END IF;
  IF NOT (BINARY OLD.bturu <=> BINARY NEW.bturu) THEN
    SET d = CONCAT(d, ',"bturu":[', IFNULL(JSON_QUOTE(OLD.bturu), 'null'), ',', IFNULL(JSON_QUOTE(NEW.bturu), 'null'), ']'), n = n + 1, son = 'bturu';
  END IF;
  IF NOT (BINARY OLD.ack <=> BINARY NEW.ack) THEN
    SET d = CONCAT(d, ',"ack":[', IFNULL(JSON_QUOTE(OLD.ack), 'null'), ',', IFNULL(JSON_QUOTE(NEW.ack), 'null'), ']'), n = n + 1, son = 'ack';
  END IF;
  IF NOT (BINARY OLD.starih <=> BINARY NEW.starih) THEN
    SET d = CONCAT(d, ',"starih":[', IFNULL(JSON_QUOTE(OLD.starih), 'null'), ',', IFNULL(JSON_QUOTE(NEW.starih), 'null'), ']'), n = n + 1, son = 'starih';
  END IF;
  IF NOT (BINARY OLD.sgtarih <=> BINARY NEW.sgtarih) THEN
    SET d = CONCAT(d, ',"sgtarih":[', IFNULL(JSON_QUOTE(OLD.sgtarih), 'null'), ',', IFNULL(JSON_QUOTE(NEW.sgtarih), 'null'), ']'), n = n + 1, son = 'sgtarih';
  END IF;
  IF NOT (BINARY OLD.per <=> BINARY NEW.per) THEN
    SET d = CONCAT(d, ',"per":[', IFNULL(JSON_QUOTE(OLD.per), 'null'), ',', IFNULL(JSON_QUOTE(NEW.per), 'null'), ']'), n = n + 1, son = 'per';
  END IF;
  IF NOT (BINARY OLD.durum <=> BINARY NEW.durum) THEN
    SET d = CONCAT(d, ',"durum":[', IFNULL(JSON_QUOTE(OLD.durum), 'null'), ',', IFNULL(JSON_QUOTE(NEW.durum), 'null'), ']'), n = n + 1, son = 'durum';
  END IF;
  IF n > 0 THEN
    IF n = 1 AND son IN ('per', 'bturu') THEN
      -- A copy of a renamed user or type: counted in the rename's row.
      UPDATE islem_gecmisi SET alanlar = JSON_SET(alanlar, '$.gevrak2', COALESCE(JSON_VALUE(alanlar, '$.gevrak2'), 0) + 1)
       WHERE id = @kvz_gecmis_son AND baglanti = CONNECTION_ID() AND eylem = 'Değiştirme'
         AND tablo = IF(son = 'per', 'sifre', 'grup')
         AND BINARY IF(son = 'per', JSON_VALUE(alanlar, '$.adi[0]'), JSON_VALUE(alanlar, '$.grup[0]'))
             = BINARY CONVERT(IF(son = 'per', OLD.per, OLD.bturu) USING utf8mb4)
         AND BINARY IF(son = 'per', JSON_VALUE(alanlar, '$.adi[1]'), JSON_VALUE(alanlar, '$.grup[1]'))
             = BINARY CONVERT(IF(son = 'per', NEW.per, NEW.bturu) USING utf8mb4);
      SET katlandi = ROW_COUNT() = 1;
    END IF;
    IF NOT katlandi THEN
      INSERT INTO islem_gecmisi
        (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, gid, gkayitno,
         alanlar)
      VALUES
        (NOW(6), LEFT(COALESCE(NULLIF(CONVERT(@kvz_kullanici USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', 1)), 100),
         LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
         LEFT(USER(), 400), CONNECTION_ID(),
         CASE WHEN OLD.durum <=> NEW.durum THEN 'Değiştirme' WHEN NEW.durum = '1' THEN 'İptal'
              WHEN NEW.durum = '0' THEN 'Kullanıma Alma' ELSE 'Değiştirme' END,
         'gevrak2', NEW.id, 2, NEW.id, NEW.kayitno, NEW.gid, NEW.gkayitno, CONCAT('{', SUBSTRING(d, 2), '}'));
      SET @kvz_gecmis_son = LAST_INSERT_ID();
    END IF;
  END IF;
END;;

CREATE OR REPLACE TRIGGER gevrak2_gecmis_sil AFTER DELETE ON gevrak2 FOR EACH ROW
BEGIN
  INSERT INTO islem_gecmisi
    (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, defter, kayit, kayitno, gid, gkayitno,
     alanlar)
  VALUES
    (NOW(6), LEFT(COALESCE(NULLIF(CONVERT(@kvz_kullanici USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', 1)), 100),
     LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
     LEFT(USER(), 400), CONNECTION_ID(),
     'Silme', 'gevrak2', OLD.id, 2, OLD.id, OLD.kayitno, OLD.gid, OLD.gkayitno,
     CONCAT('{', CONCAT_WS(',', IF(OLD.gid IS NULL, NULL, CONCAT('"gid":["', OLD.gid, '",null]')),
                                        IF(OLD.gkayitno IS NULL, NULL, CONCAT('"gkayitno":["', OLD.gkayitno, '",null]')),
                                        IF(OLD.kayitno IS NULL, NULL, CONCAT('"kayitno":["', OLD.kayitno, '",null]')),
                                        IF(OLD.gevrakno IS NULL, NULL, CONCAT('"gevrakno":[', JSON_QUOTE(OLD.gevrakno), ',null]')),
                                        IF(OLD.evrakno IS NULL, NULL, CONCAT('"evrakno":[', JSON_QUOTE(OLD.evrakno), ',null]')),
                                        IF(OLD.gyer IS NULL, NULL, CONCAT('"gyer":[', JSON_QUOTE(OLD.gyer), ',null]')),
                                        IF(OLD.gtarih IS NULL, NULL, CONCAT('"gtarih":[', JSON_QUOTE(OLD.gtarih), ',null]')),
                                        IF(OLD.vnetno IS NULL, NULL, CONCAT('"vnetno":[', JSON_QUOTE(OLD.vnetno), ',null]')),
                                        IF(OLD.bturu IS NULL, NULL, CONCAT('"bturu":[', JSON_QUOTE(OLD.bturu), ',null]')),
                                        IF(OLD.ack IS NULL, NULL, CONCAT('"ack":[', JSON_QUOTE(OLD.ack), ',null]')),
                                        IF(OLD.starih IS NULL, NULL, CONCAT('"starih":[', JSON_QUOTE(OLD.starih), ',null]')),
                                        IF(OLD.sgtarih IS NULL, NULL, CONCAT('"sgtarih":[', JSON_QUOTE(OLD.sgtarih), ',null]')),
                                        IF(OLD.per IS NULL, NULL, CONCAT('"per":[', JSON_QUOTE(OLD.per), ',null]')),
                                        IF(OLD.durum IS NULL, NULL, CONCAT('"durum":[', JSON_QUOTE(OLD.durum), ',null]'))), '}'));
  SET @kvz_gecmis_son = LAST_INSERT_ID();
END;;

-- Document types.
CREATE OR REPLACE TRIGGER grup_gecmis_ekle AFTER INSERT ON grup FOR EACH ROW
  CALL gecmis_yaz('Ekleme', 'grup', NEW.id, NULL, NULL, NULL, NULL, NULL, NEW.grup,
                  gecmis_alan('grup', NULL, NEW.grup));;

CREATE OR REPLACE TRIGGER grup_gecmis_degistir AFTER UPDATE ON grup FOR EACH ROW
BEGIN
  DECLARE d MEDIUMTEXT CHARACTER SET utf8mb4;
  SET d = CONCAT_WS(',', gecmis_alan('id', OLD.id, NEW.id), gecmis_alan('grup', OLD.grup, NEW.grup));
  IF d <> '' THEN
    CALL gecmis_yaz('Değiştirme', 'grup', NEW.id, NULL, NULL, NULL, NULL, NULL, NEW.grup, d);
  END IF;
END;;

CREATE OR REPLACE TRIGGER grup_gecmis_sil AFTER DELETE ON grup FOR EACH ROW
  CALL gecmis_yaz('Silme', 'grup', OLD.id, NULL, NULL, NULL, NULL, NULL, OLD.grup,
                  gecmis_alan('grup', OLD.grup, NULL));;

-- User accounts: a password is recorded as set or changed, never its value or hash.
CREATE OR REPLACE TRIGGER sifre_gecmis_ekle AFTER INSERT ON sifre FOR EACH ROW
  CALL gecmis_yaz('Ekleme', 'sifre', NEW.id, NULL, NULL, NULL, NULL, NULL, NEW.adi,
                  CONCAT_WS(',', gecmis_alan('adi', NULL, NEW.adi), gecmis_alan('yetki', NULL, NEW.yetki),
                            IF(NEW.sifre IS NULL, NULL, '"sifre":"yeni"')));;

CREATE OR REPLACE TRIGGER sifre_gecmis_degistir AFTER UPDATE ON sifre FOR EACH ROW
BEGIN
  DECLARE d MEDIUMTEXT CHARACTER SET utf8mb4;
  DECLARE parola BOOLEAN DEFAULT NOT (BINARY OLD.sifre <=> BINARY NEW.sifre);
  DECLARE katlandi BOOLEAN DEFAULT FALSE;
  SET d = CONCAT_WS(',', gecmis_alan('id', OLD.id, NEW.id), gecmis_alan('adi', OLD.adi, NEW.adi),
                    gecmis_alan('yetki', OLD.yetki, NEW.yetki));
  IF d = '' AND parola AND NEW.sifre LIKE 'pbkdf2-sha256$%'
     AND (OLD.sifre IS NULL OR OLD.sifre NOT LIKE 'pbkdf2-sha256$%') THEN
    CALL gecmis_giris_katla(NEW.id, katlandi);
  END IF;
  IF NOT katlandi AND (d <> '' OR parola) THEN
    CALL gecmis_yaz(IF(d = '', 'Şifre Değiştirme', 'Değiştirme'), 'sifre', NEW.id, NULL, NULL, NULL, NULL, NULL,
                    NEW.adi,
                    CONCAT_WS(',', NULLIF(d, ''), IF(parola, '"sifre":"degisti"', NULL)));
  END IF;
END;;

CREATE OR REPLACE TRIGGER sifre_gecmis_sil AFTER DELETE ON sifre FOR EACH ROW
  CALL gecmis_yaz('Silme', 'sifre', OLD.id, NULL, NULL, NULL, NULL, NULL, OLD.adi,
                  CONCAT_WS(',', gecmis_alan('adi', OLD.adi, NULL), gecmis_alan('yetki', OLD.yetki, NULL)));;

-- Logins, failed logins and logouts, by the program's account: p_ad is the account's name
-- (the name tried, for a failed login), p_id its key.
CREATE OR REPLACE PROCEDURE oturum_kaydi(IN p_eylem VARCHAR(30) CHARACTER SET utf8mb4,
                                         IN p_ad VARCHAR(100) CHARACTER SET utf8mb4, IN p_id BIGINT UNSIGNED)
  MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  IF p_eylem IS NULL OR p_eylem NOT IN ('Oturum Açma', 'Hatalı Giriş', 'Oturum Kapatma') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'oturum_kaydi: bilinmeyen işlem';
  END IF;
  INSERT INTO pdxevrak.islem_gecmisi
    (zaman, kullanici, istasyon, hesap, baglanti, eylem, tablo, satir, ad, alanlar)
  VALUES
    (NOW(6), LEFT(COALESCE(p_ad, ''), 100),
     LEFT(COALESCE(NULLIF(CONVERT(@kvz_istasyon USING utf8mb4), ''), SUBSTRING_INDEX(USER(), '@', -1)), 255),
     LEFT(USER(), 400), CONNECTION_ID(), p_eylem, 'sifre', p_id, LEFT(p_ad, 100), '{}');
  SET @kvz_gecmis_son = LAST_INSERT_ID();
END;;

DELIMITER ;

USE belgedata;

DELIMITER ;;

-- Archived documents: the description, date and record, and the size and SHA-256 of the
-- stored document, never its bytes.
CREATE OR REPLACE PROCEDURE pdxevrak.gecmis_belge(IN p_eylem VARCHAR(30) CHARACTER SET utf8mb4,
                                                  IN p_id BIGINT UNSIGNED, IN p_did BIGINT UNSIGNED,
                                                  IN p_yer INT, IN p_tip INT,
                                                  IN p_alanlar MEDIUMTEXT CHARACTER SET utf8mb4)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_kayitno BIGINT DEFAULT NULL;
  DECLARE v_gid BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_gkayitno BIGINT DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_kayitno = NULL;
  IF p_yer = 1 AND p_tip = 1 THEN
    SELECT kayitno INTO v_kayitno FROM pdxevrak.gevrak WHERE id = p_did;
  ELSEIF p_yer = 1 AND p_tip = 2 THEN
    SELECT kayitno, gid, gkayitno INTO v_kayitno, v_gid, v_gkayitno FROM pdxevrak.gevrak2 WHERE id = p_did;
  END IF;
  CALL pdxevrak.gecmis_yaz(p_eylem, 'data', p_id, IF(p_yer = 1 AND p_tip IN (1, 2), p_tip, NULL),
                           IF(p_yer = 1 AND p_tip IN (1, 2), p_did, NULL), v_kayitno, v_gid, v_gkayitno, NULL,
                           p_alanlar);
END;;

CREATE OR REPLACE TRIGGER data_gecmis_ekle AFTER INSERT ON data FOR EACH ROW
  CALL pdxevrak.gecmis_belge('Ekleme', NEW.id, NEW.did, NEW.yer, NEW.tip,
                             CONCAT_WS(',', pdxevrak.gecmis_alan('did', NULL, NEW.did),
                                       pdxevrak.gecmis_alan('yer', NULL, NEW.yer),
                                       pdxevrak.gecmis_alan('tip', NULL, NEW.tip),
                                       pdxevrak.gecmis_alan('ack', NULL, NEW.ack),
                                       pdxevrak.gecmis_alan('tarih', NULL, NEW.tarih),
                                       pdxevrak.gecmis_alan('boyut', NULL, LENGTH(NEW.data)),
                                       pdxevrak.gecmis_alan('sha256', NULL, SHA2(NEW.data, 256))));;

CREATE OR REPLACE TRIGGER data_gecmis_degistir AFTER UPDATE ON data FOR EACH ROW
BEGIN
  DECLARE d MEDIUMTEXT CHARACTER SET utf8mb4;
  SET d = CONCAT_WS(',', pdxevrak.gecmis_alan('id', OLD.id, NEW.id),
                    pdxevrak.gecmis_alan('did', OLD.did, NEW.did), pdxevrak.gecmis_alan('yer', OLD.yer, NEW.yer),
                    pdxevrak.gecmis_alan('tip', OLD.tip, NEW.tip), pdxevrak.gecmis_alan('ack', OLD.ack, NEW.ack),
                    pdxevrak.gecmis_alan('tarih', OLD.tarih, NEW.tarih));
  IF NOT (OLD.data <=> NEW.data) THEN
    SET d = CONCAT_WS(',', NULLIF(d, ''), pdxevrak.gecmis_alan('boyut', LENGTH(OLD.data), LENGTH(NEW.data)),
                      pdxevrak.gecmis_alan('sha256', SHA2(OLD.data, 256), SHA2(NEW.data, 256)));
  END IF;
  IF d <> '' THEN
    CALL pdxevrak.gecmis_belge('Değiştirme', NEW.id, NEW.did, NEW.yer, NEW.tip, d);
  END IF;
END;;

CREATE OR REPLACE TRIGGER data_gecmis_sil AFTER DELETE ON data FOR EACH ROW
  CALL pdxevrak.gecmis_belge('Silme', OLD.id, OLD.did, OLD.yer, OLD.tip,
                             CONCAT_WS(',', pdxevrak.gecmis_alan('did', OLD.did, NULL),
                                       pdxevrak.gecmis_alan('yer', OLD.yer, NULL),
                                       pdxevrak.gecmis_alan('tip', OLD.tip, NULL),
                                       pdxevrak.gecmis_alan('ack', OLD.ack, NULL),
                                       pdxevrak.gecmis_alan('tarih', OLD.tarih, NULL),
                                       pdxevrak.gecmis_alan('boyut', LENGTH(OLD.data), NULL),
                                       pdxevrak.gecmis_alan('sha256', SHA2(OLD.data, 256), NULL)));;

DELIMITER ;
