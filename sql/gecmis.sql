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
  PRIMARY KEY (id),
  KEY islem_gecmisi_zaman (zaman),
  KEY islem_gecmisi_kullanici (kullanici, zaman),
  KEY islem_gecmisi_eylem (eylem, zaman),
  KEY islem_gecmisi_kayitno (defter, kayitno, zaman),
  KEY islem_gecmisi_gkayitno (gkayitno, zaman),
  KEY islem_gecmisi_kayit (defter, kayit),
  KEY islem_gecmisi_gid (gid)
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
  RETURN CONCAT('"', p_ad, '":', JSON_ARRAY(p_eski, p_yeni));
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

-- A change that follows from the action last recorded on this connection, written into
-- that action's row. p_tur: 'cikis' (the exit flag of incoming record p_kayit after a
-- change of one of its exits), 'per' or 'bturu' (a copy of a renamed user or type in
-- table p_tablo), 'sifre' (the clear password of account p_kayit replaced by its hash at
-- its login). p_katlandi is false when the last row is not such an action: the change
-- then gets a row of its own.
CREATE OR REPLACE PROCEDURE gecmis_katla(IN p_tur VARCHAR(10), IN p_tablo VARCHAR(20), IN p_kayit BIGINT UNSIGNED,
                                         IN p_eski MEDIUMTEXT CHARACTER SET utf8mb4,
                                         IN p_yeni MEDIUMTEXT CHARACTER SET utf8mb4, OUT p_katlandi BOOLEAN)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_id BIGINT UNSIGNED DEFAULT NULL;
  DECLARE v_alanlar MEDIUMTEXT CHARACTER SET utf8mb4;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_id = NULL;
  SET p_katlandi = FALSE;
  IF @kvz_gecmis_son IS NOT NULL THEN
    IF p_tur = 'cikis' THEN
      -- The flag must be what that change of the exit implies and what the exits now say.
      SELECT id, alanlar INTO v_id, v_alanlar FROM pdxevrak.islem_gecmisi
       WHERE id = @kvz_gecmis_son AND baglanti = CONNECTION_ID() AND tablo = 'gevrak2' AND gid = p_kayit
         AND ((eylem IN ('Ekleme', 'Kullanıma Alma') AND p_yeni = '1') OR (eylem = 'İptal' AND p_yeni = '0'))
         AND EXISTS (SELECT 1 FROM pdxevrak.gevrak2 WHERE gevrak2.gid = p_kayit AND gevrak2.durum = '0')
             = (p_yeni = '1');
      IF v_id IS NOT NULL THEN
        IF JSON_EXISTS(v_alanlar, '$.cikis') THEN
          SET v_alanlar = JSON_SET(v_alanlar, '$.cikis[1]', p_yeni);
        ELSE
          SET v_alanlar = JSON_INSERT(v_alanlar, '$.cikis', JSON_ARRAY(p_eski, p_yeni));
        END IF;
      END IF;
    ELSEIF p_tur IN ('per', 'bturu') THEN
      SELECT id, alanlar INTO v_id, v_alanlar FROM pdxevrak.islem_gecmisi
       WHERE id = @kvz_gecmis_son AND baglanti = CONNECTION_ID()
         AND tablo = IF(p_tur = 'per', 'sifre', 'grup') AND eylem = 'Değiştirme'
         AND BINARY IF(p_tur = 'per', JSON_VALUE(alanlar, '$.adi[0]'), JSON_VALUE(alanlar, '$.grup[0]')) = BINARY p_eski
         AND BINARY IF(p_tur = 'per', JSON_VALUE(alanlar, '$.adi[1]'), JSON_VALUE(alanlar, '$.grup[1]')) = BINARY p_yeni;
      IF v_id IS NOT NULL THEN
        SET v_alanlar = JSON_SET(v_alanlar, CONCAT('$.', p_tablo),
                                 COALESCE(JSON_VALUE(v_alanlar, CONCAT('$.', p_tablo)), 0) + 1);
      END IF;
    ELSEIF p_tur = 'sifre' THEN
      SELECT id, alanlar INTO v_id, v_alanlar FROM pdxevrak.islem_gecmisi
       WHERE id = @kvz_gecmis_son AND baglanti = CONNECTION_ID() AND tablo = 'sifre'
         AND eylem = 'Oturum Açma' AND satir = p_kayit;
      IF v_id IS NOT NULL THEN
        SET v_alanlar = JSON_SET(v_alanlar, '$.sifre', 'ozet');
      END IF;
    END IF;
  END IF;
  IF v_id IS NOT NULL THEN
    UPDATE pdxevrak.islem_gecmisi SET alanlar = v_alanlar WHERE id = v_id;
    SET p_katlandi = TRUE;
  END IF;
END;;

-- The kind of a change of a register record: its status code tells a cancel and a
-- putting back into use from an edit.
CREATE OR REPLACE FUNCTION gecmis_durum_eylemi(p_eski CHAR(1), p_yeni CHAR(1))
  RETURNS VARCHAR(30) CHARACTER SET utf8mb4 DETERMINISTIC NO SQL
BEGIN
  IF NOT (p_eski <=> p_yeni) AND p_yeni = '1' THEN
    RETURN 'İptal';
  ELSEIF NOT (p_eski <=> p_yeni) AND p_yeni = '0' THEN
    RETURN 'Kullanıma Alma';
  END IF;
  RETURN 'Değiştirme';
END;;

-- Incoming records.
CREATE OR REPLACE FUNCTION gecmis_gevrak(e_kayitno BIGINT, e_evrakno TEXT, e_gyer TEXT, e_gtarih TEXT,
                                         e_vnetno TEXT, e_bturu TEXT, e_ack TEXT, e_starih TEXT, e_sgtarih TEXT,
                                         e_per TEXT, e_cikis TEXT, e_durum TEXT,
                                         y_kayitno BIGINT, y_evrakno TEXT, y_gyer TEXT, y_gtarih TEXT,
                                         y_vnetno TEXT, y_bturu TEXT, y_ack TEXT, y_starih TEXT, y_sgtarih TEXT,
                                         y_per TEXT, y_cikis TEXT, y_durum TEXT)
  RETURNS MEDIUMTEXT CHARACTER SET utf8mb4 DETERMINISTIC NO SQL
RETURN CONCAT_WS(',', gecmis_alan('kayitno', e_kayitno, y_kayitno), gecmis_alan('evrakno', e_evrakno, y_evrakno),
                 gecmis_alan('gyer', e_gyer, y_gyer), gecmis_alan('gtarih', e_gtarih, y_gtarih),
                 gecmis_alan('vnetno', e_vnetno, y_vnetno), gecmis_alan('bturu', e_bturu, y_bturu),
                 gecmis_alan('ack', e_ack, y_ack), gecmis_alan('starih', e_starih, y_starih),
                 gecmis_alan('sgtarih', e_sgtarih, y_sgtarih), gecmis_alan('per', e_per, y_per),
                 gecmis_alan('cikis', e_cikis, y_cikis), gecmis_alan('durum', e_durum, y_durum));;

CREATE OR REPLACE TRIGGER gevrak_gecmis_ekle AFTER INSERT ON gevrak FOR EACH ROW
  CALL gecmis_yaz('Ekleme', 'gevrak', NEW.id, 1, NEW.id, NEW.kayitno, NULL, NULL, NULL,
                  gecmis_gevrak(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                NEW.kayitno, NEW.evrakno, NEW.gyer, NEW.gtarih, NEW.vnetno, NEW.bturu, NEW.ack,
                                NEW.starih, NEW.sgtarih, NEW.per, NEW.cikis, NEW.durum));;

CREATE OR REPLACE TRIGGER gevrak_gecmis_degistir AFTER UPDATE ON gevrak FOR EACH ROW
BEGIN
  DECLARE d MEDIUMTEXT CHARACTER SET utf8mb4;
  DECLARE katlandi BOOLEAN DEFAULT FALSE;
  SET d = CONCAT_WS(',', gecmis_alan('id', OLD.id, NEW.id),
                    gecmis_gevrak(OLD.kayitno, OLD.evrakno, OLD.gyer, OLD.gtarih, OLD.vnetno, OLD.bturu, OLD.ack,
                                  OLD.starih, OLD.sgtarih, OLD.per, OLD.cikis, OLD.durum,
                                  NEW.kayitno, NEW.evrakno, NEW.gyer, NEW.gtarih, NEW.vnetno, NEW.bturu, NEW.ack,
                                  NEW.starih, NEW.sgtarih, NEW.per, NEW.cikis, NEW.durum));
  IF d <> '' THEN
    IF d = gecmis_alan('cikis', OLD.cikis, NEW.cikis) THEN
      CALL gecmis_katla('cikis', 'gevrak', NEW.id, OLD.cikis, NEW.cikis, katlandi);
    ELSEIF d = gecmis_alan('per', OLD.per, NEW.per) THEN
      CALL gecmis_katla('per', 'gevrak', NEW.id, OLD.per, NEW.per, katlandi);
    ELSEIF d = gecmis_alan('bturu', OLD.bturu, NEW.bturu) THEN
      CALL gecmis_katla('bturu', 'gevrak', NEW.id, OLD.bturu, NEW.bturu, katlandi);
    END IF;
    IF NOT katlandi THEN
      CALL gecmis_yaz(gecmis_durum_eylemi(OLD.durum, NEW.durum), 'gevrak', NEW.id, 1, NEW.id, NEW.kayitno,
                      NULL, NULL, NULL, d);
    END IF;
  END IF;
END;;

CREATE OR REPLACE TRIGGER gevrak_gecmis_sil AFTER DELETE ON gevrak FOR EACH ROW
  CALL gecmis_yaz('Silme', 'gevrak', OLD.id, 1, OLD.id, OLD.kayitno, NULL, NULL, NULL,
                  gecmis_gevrak(OLD.kayitno, OLD.evrakno, OLD.gyer, OLD.gtarih, OLD.vnetno, OLD.bturu, OLD.ack,
                                OLD.starih, OLD.sgtarih, OLD.per, OLD.cikis, OLD.durum,
                                NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL));;

-- Outgoing records.
CREATE OR REPLACE FUNCTION gecmis_gevrak2(e_gid BIGINT, e_gkayitno BIGINT, e_kayitno BIGINT, e_gevrakno TEXT,
                                          e_evrakno TEXT, e_gyer TEXT, e_gtarih TEXT, e_vnetno TEXT, e_bturu TEXT,
                                          e_ack TEXT, e_starih TEXT, e_sgtarih TEXT, e_per TEXT, e_durum TEXT,
                                          y_gid BIGINT, y_gkayitno BIGINT, y_kayitno BIGINT, y_gevrakno TEXT,
                                          y_evrakno TEXT, y_gyer TEXT, y_gtarih TEXT, y_vnetno TEXT, y_bturu TEXT,
                                          y_ack TEXT, y_starih TEXT, y_sgtarih TEXT, y_per TEXT, y_durum TEXT)
  RETURNS MEDIUMTEXT CHARACTER SET utf8mb4 DETERMINISTIC NO SQL
RETURN CONCAT_WS(',', gecmis_alan('gid', e_gid, y_gid), gecmis_alan('gkayitno', e_gkayitno, y_gkayitno),
                 gecmis_alan('kayitno', e_kayitno, y_kayitno), gecmis_alan('gevrakno', e_gevrakno, y_gevrakno),
                 gecmis_alan('evrakno', e_evrakno, y_evrakno), gecmis_alan('gyer', e_gyer, y_gyer),
                 gecmis_alan('gtarih', e_gtarih, y_gtarih), gecmis_alan('vnetno', e_vnetno, y_vnetno),
                 gecmis_alan('bturu', e_bturu, y_bturu), gecmis_alan('ack', e_ack, y_ack),
                 gecmis_alan('starih', e_starih, y_starih), gecmis_alan('sgtarih', e_sgtarih, y_sgtarih),
                 gecmis_alan('per', e_per, y_per), gecmis_alan('durum', e_durum, y_durum));;

CREATE OR REPLACE TRIGGER gevrak2_gecmis_ekle AFTER INSERT ON gevrak2 FOR EACH ROW
  CALL gecmis_yaz('Ekleme', 'gevrak2', NEW.id, 2, NEW.id, NEW.kayitno, NEW.gid, NEW.gkayitno, NULL,
                  gecmis_gevrak2(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                 NEW.gid, NEW.gkayitno, NEW.kayitno, NEW.gevrakno, NEW.evrakno, NEW.gyer,
                                 NEW.gtarih, NEW.vnetno, NEW.bturu, NEW.ack, NEW.starih, NEW.sgtarih, NEW.per,
                                 NEW.durum));;

CREATE OR REPLACE TRIGGER gevrak2_gecmis_degistir AFTER UPDATE ON gevrak2 FOR EACH ROW
BEGIN
  DECLARE d MEDIUMTEXT CHARACTER SET utf8mb4;
  DECLARE katlandi BOOLEAN DEFAULT FALSE;
  SET d = CONCAT_WS(',', gecmis_alan('id', OLD.id, NEW.id),
                    gecmis_gevrak2(OLD.gid, OLD.gkayitno, OLD.kayitno, OLD.gevrakno, OLD.evrakno, OLD.gyer,
                                   OLD.gtarih, OLD.vnetno, OLD.bturu, OLD.ack, OLD.starih, OLD.sgtarih, OLD.per,
                                   OLD.durum,
                                   NEW.gid, NEW.gkayitno, NEW.kayitno, NEW.gevrakno, NEW.evrakno, NEW.gyer,
                                   NEW.gtarih, NEW.vnetno, NEW.bturu, NEW.ack, NEW.starih, NEW.sgtarih, NEW.per,
                                   NEW.durum));
  IF d <> '' THEN
    IF d = gecmis_alan('per', OLD.per, NEW.per) THEN
      CALL gecmis_katla('per', 'gevrak2', NEW.id, OLD.per, NEW.per, katlandi);
    ELSEIF d = gecmis_alan('bturu', OLD.bturu, NEW.bturu) THEN
      CALL gecmis_katla('bturu', 'gevrak2', NEW.id, OLD.bturu, NEW.bturu, katlandi);
    END IF;
    IF NOT katlandi THEN
      CALL gecmis_yaz(gecmis_durum_eylemi(OLD.durum, NEW.durum), 'gevrak2', NEW.id, 2, NEW.id, NEW.kayitno,
                      NEW.gid, NEW.gkayitno, NULL, d);
    END IF;
  END IF;
END;;

CREATE OR REPLACE TRIGGER gevrak2_gecmis_sil AFTER DELETE ON gevrak2 FOR EACH ROW
  CALL gecmis_yaz('Silme', 'gevrak2', OLD.id, 2, OLD.id, OLD.kayitno, OLD.gid, OLD.gkayitno, NULL,
                  gecmis_gevrak2(OLD.gid, OLD.gkayitno, OLD.kayitno, OLD.gevrakno, OLD.evrakno, OLD.gyer,
                                 OLD.gtarih, OLD.vnetno, OLD.bturu, OLD.ack, OLD.starih, OLD.sgtarih, OLD.per,
                                 OLD.durum,
                                 NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                 NULL));;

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
    CALL gecmis_katla('sifre', 'sifre', NEW.id, NULL, NULL, katlandi);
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
