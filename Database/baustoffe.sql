-- Baustoffkatalog für TKV-Dodivi: Rechenwerte für Wärme- und Feuchteschutz.
--
-- Gruppen, Baustoffe und Wertesätze (Lambda in W/(m*K), Gewicht = Rohdichte in
-- kg/m³, umin/umax = Wasserdampf-Diffusionswiderstandszahl trocken/feucht).
-- Quellen je Gruppe in den Kommentaren:
--   DIN 4108-4:2020-11, Tabelle 1 (Putze, Mörtel, Estriche, Mauerwerk, Platten)
--   DIN 4108-4:2020-11, Tabelle 2 (Wärmedämmstoffe, Bemessungswerte nach Stufe)
--   DIN EN ISO 10456:2010-05, Tabelle 3 (Baustoffe allgemein), Tabelle 5 (Bahnen, Folien)
--   DIN EN ISO 6946:2018-03, Tabelle 8 (ruhende Luftschichten)
--   "Produktwert": typischer Wert aus allgemeinen bauaufsichtlichen Zulassungen; im
--   Einzelfall gilt der Wert des verwendeten Produkts.
-- Wo eine lizenzierte Normfassung abweicht, gilt die Norm.
--
-- Praktisch dampfdichte Baustoffe erhalten ersatzweise µ = 100000 (die Rechnung
-- braucht einen endlichen Wert d*µ); Folien sind über ihren sd-Wert und die
-- angegebene Dicke eingetragen (µ = sd / d) und gelten nur mit dieser Dicke,
-- ebenso die äquivalenten Lambda-Werte der Luftschichten.
--
-- Derselbe Text lädt SQLite (scripts/prepare-db.sh baut daraus
-- Database/Baustoffe.mdb) und PostgreSQL (psql -f).

DROP TABLE IF EXISTS Werte;
DROP TABLE IF EXISTS Baustoffe;
DROP TABLE IF EXISTS Baustoffgruppe;

CREATE TABLE Baustoffgruppe (
    Gruppennummer INTEGER PRIMARY KEY,
    Bezeichnung VARCHAR(255) NOT NULL
);

CREATE TABLE Baustoffe (
    Satz INTEGER PRIMARY KEY,
    Gruppennummer INTEGER NOT NULL REFERENCES Baustoffgruppe (Gruppennummer),
    DIN VARCHAR(50),
    Beschreibung VARCHAR(255) NOT NULL
);

CREATE TABLE Werte (
    Nr INTEGER PRIMARY KEY,
    HSatzNr INTEGER NOT NULL REFERENCES Baustoffe (Satz),
    Lambda DOUBLE PRECISION,
    Gewicht DOUBLE PRECISION,
    umin DOUBLE PRECISION,
    umax DOUBLE PRECISION
);

INSERT INTO Baustoffgruppe (Gruppennummer, Bezeichnung) VALUES
    (1, 'Putze, Mörtel und Estriche'),
    (2, 'Normalbeton und Stahlbeton'),
    (3, 'Mauerwerk aus Ziegeln'),
    (4, 'Mauerwerk aus Kalksandsteinen'),
    (5, 'Mauerwerk aus Porenbeton'),
    (6, 'Mineralische Dämmstoffe'),
    (7, 'Kunststoff-Dämmstoffe'),
    (8, 'Holzfaser- und Naturdämmstoffe'),
    (9, 'Holz und Holzwerkstoffe'),
    (10, 'Gipsbaustoffe'),
    (11, 'Bahnen und Folien'),
    (12, 'Metalle, Glas und Keramik'),
    (13, 'Natursteine'),
    (14, 'Ruhende Luftschichten');

-- Gruppe 1: DIN 4108-4 Tabelle 1 (Putze, Mörtel, Estriche); Wärmedämmputz als Produktwert.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (101, 1, 'DIN 4108-4 Tab. 1', 'Kalkmörtel, Kalkzementmörtel (Putz)'),
    (102, 1, 'DIN 4108-4 Tab. 1', 'Zementmörtel'),
    (103, 1, 'DIN 4108-4 Tab. 1', 'Kalkgipsmörtel, Gipsmörtel'),
    (104, 1, 'DIN 4108-4 Tab. 1', 'Gipsputz ohne Zuschlag'),
    (105, 1, 'DIN 4108-4 Tab. 1', 'Kunstharzputz'),
    (106, 1, 'Produktwert', 'Wärmedämmputz (Wärmeleitfähigkeit 0,070)'),
    (107, 1, 'DIN 4108-4 Tab. 1', 'Zementestrich'),
    (108, 1, 'DIN 4108-4 Tab. 1', 'Calciumsulfatestrich (Anhydritestrich)'),
    (109, 1, 'DIN 4108-4 Tab. 1', 'Gussasphaltestrich (praktisch dampfdicht, µ ersatzweise 100000)');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (1011, 101, 1.0, 1800, 15, 35),
    (1021, 102, 1.6, 2000, 15, 35),
    (1031, 103, 0.70, 1400, 10, 10),
    (1041, 104, 0.51, 1200, 10, 10),
    (1051, 105, 0.70, 1100, 50, 200),
    (1061, 106, 0.070, 250, 5, 20),
    (1071, 107, 1.4, 2000, 15, 35),
    (1081, 108, 1.2, 2100, 15, 35),
    (1091, 109, 0.90, 2300, 100000, 100000);

-- Gruppe 2: DIN EN ISO 10456 Tabelle 3 (Beton); Stahlbeton mit 1 % Stahl zusätzlich
-- mit dem älteren Wert 2,1 der DIN 4108-4.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (201, 2, 'EN ISO 10456 Tab. 3', 'Beton, mittlere Rohdichte 1800'),
    (202, 2, 'EN ISO 10456 Tab. 3', 'Beton, mittlere Rohdichte 2000'),
    (203, 2, 'EN ISO 10456 Tab. 3', 'Beton, mittlere Rohdichte 2200'),
    (204, 2, 'EN ISO 10456 Tab. 3', 'Beton, hohe Rohdichte 2400'),
    (205, 2, 'EN ISO 10456 / 4108-4', 'Stahlbeton mit 1 % Stahl'),
    (206, 2, 'EN ISO 10456 Tab. 3', 'Stahlbeton mit 2 % Stahl');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (2011, 201, 1.15, 1800, 60, 100),
    (2021, 202, 1.35, 2000, 60, 100),
    (2031, 203, 1.65, 2200, 70, 120),
    (2041, 204, 2.0, 2400, 80, 130),
    (2051, 205, 2.3, 2300, 80, 130),
    (2052, 205, 2.1, 2300, 80, 130),
    (2061, 206, 2.5, 2400, 80, 130);

-- Gruppe 3: DIN 4108-4 Tabelle 1, Mauerwerk aus Mauerziegeln (Voll- und
-- Hochlochziegel, Klinker) mit Normalmauermörtel, nach Rohdichteklasse.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (301, 3, 'DIN 4108-4 Tab. 1', 'Hochlochziegel, Rohdichteklasse 1,2, Normalmörtel'),
    (302, 3, 'DIN 4108-4 Tab. 1', 'Hochlochziegel, Rohdichteklasse 1,4, Normalmörtel'),
    (303, 3, 'DIN 4108-4 Tab. 1', 'Hochlochziegel, Rohdichteklasse 1,6, Normalmörtel'),
    (304, 3, 'DIN 4108-4 Tab. 1', 'Vollziegel, Rohdichteklasse 1,8, Normalmörtel'),
    (305, 3, 'DIN 4108-4 Tab. 1', 'Vollziegel, Rohdichteklasse 2,0, Normalmörtel'),
    (306, 3, 'DIN 4108-4 Tab. 1', 'Vollklinker, Rohdichteklasse 2,0'),
    (307, 3, 'DIN 4108-4 Tab. 1', 'Vollklinker, Rohdichteklasse 2,2');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (3011, 301, 0.50, 1200, 5, 10),
    (3021, 302, 0.58, 1400, 5, 10),
    (3031, 303, 0.68, 1600, 5, 10),
    (3041, 304, 0.81, 1800, 5, 10),
    (3051, 305, 0.96, 2000, 5, 10),
    (3061, 306, 0.96, 2000, 50, 100),
    (3071, 307, 1.2, 2200, 50, 100);

-- Gruppe 4: DIN 4108-4 Tabelle 1, Mauerwerk aus Kalksandsteinen, nach
-- Rohdichteklasse (µ 5/10 bis 1,4, darüber 15/25).
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (401, 4, 'DIN 4108-4 Tab. 1', 'Kalksandstein, Rohdichteklasse 1,0'),
    (402, 4, 'DIN 4108-4 Tab. 1', 'Kalksandstein, Rohdichteklasse 1,2'),
    (403, 4, 'DIN 4108-4 Tab. 1', 'Kalksandstein, Rohdichteklasse 1,4'),
    (404, 4, 'DIN 4108-4 Tab. 1', 'Kalksandstein, Rohdichteklasse 1,6'),
    (405, 4, 'DIN 4108-4 Tab. 1', 'Kalksandstein, Rohdichteklasse 1,8'),
    (406, 4, 'DIN 4108-4 Tab. 1', 'Kalksandstein, Rohdichteklasse 2,0'),
    (407, 4, 'DIN 4108-4 Tab. 1', 'Kalksandstein, Rohdichteklasse 2,2');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (4011, 401, 0.50, 1000, 5, 10),
    (4021, 402, 0.56, 1200, 5, 10),
    (4031, 403, 0.70, 1400, 5, 10),
    (4041, 404, 0.79, 1600, 15, 25),
    (4051, 405, 0.99, 1800, 15, 25),
    (4061, 406, 1.1, 2000, 15, 25),
    (4071, 407, 1.3, 2200, 15, 25);

-- Gruppe 5: DIN 4108-4 Tabelle 1, Porenbeton-Plansteine mit Dünnbettmörtel;
-- die Rohdichteklasse 0,40 zusätzlich mit einem Produktwert.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (501, 5, 'DIN 4108-4 Tab. 1', 'Porenbeton-Plansteine, Rohdichteklasse 0,35'),
    (502, 5, 'DIN 4108-4 Tab. 1', 'Porenbeton-Plansteine, Rohdichteklasse 0,40 (Norm- und Produktwert)'),
    (503, 5, 'DIN 4108-4 Tab. 1', 'Porenbeton-Plansteine, Rohdichteklasse 0,50'),
    (504, 5, 'DIN 4108-4 Tab. 1', 'Porenbeton-Plansteine, Rohdichteklasse 0,60'),
    (505, 5, 'DIN 4108-4 Tab. 1', 'Porenbeton-Plansteine, Rohdichteklasse 0,70'),
    (506, 5, 'DIN 4108-4 Tab. 1', 'Porenbeton-Plansteine, Rohdichteklasse 0,80');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (5011, 501, 0.11, 350, 5, 10),
    (5021, 502, 0.13, 400, 5, 10),
    (5022, 502, 0.10, 400, 5, 10),
    (5031, 503, 0.16, 500, 5, 10),
    (5041, 504, 0.19, 600, 5, 10),
    (5051, 505, 0.22, 700, 5, 10),
    (5061, 506, 0.25, 800, 5, 10);

-- Gruppe 6: DIN 4108-4 Tabelle 2 (Mineralwolle MW, Schaumglas CG, Bemessungswerte
-- nach Stufe); Calciumsilikat-Innendämmplatte als Produktwert.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (601, 6, 'DIN 4108-4 Tab. 2', 'Mineralwolle (MW), Bemessungswert 0,032'),
    (602, 6, 'DIN 4108-4 Tab. 2', 'Mineralwolle (MW), Bemessungswert 0,035'),
    (603, 6, 'DIN 4108-4 Tab. 2', 'Mineralwolle (MW), Bemessungswert 0,040'),
    (604, 6, 'DIN 4108-4 Tab. 2', 'Schaumglas (CG), Bemessungswert 0,040 (praktisch dampfdicht, µ ersatzweise 100000)'),
    (605, 6, 'DIN 4108-4 Tab. 2', 'Schaumglas (CG), Bemessungswert 0,045 (praktisch dampfdicht, µ ersatzweise 100000)'),
    (606, 6, 'DIN 4108-4 Tab. 2', 'Schaumglas (CG), Bemessungswert 0,050 (praktisch dampfdicht, µ ersatzweise 100000)'),
    (607, 6, 'Produktwert', 'Calciumsilikat-Innendämmplatte');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (6011, 601, 0.032, 60, 1, 1),
    (6021, 602, 0.035, 40, 1, 1),
    (6031, 603, 0.040, 20, 1, 1),
    (6041, 604, 0.040, 110, 100000, 100000),
    (6051, 605, 0.045, 130, 100000, 100000),
    (6061, 606, 0.050, 165, 100000, 100000),
    (6071, 607, 0.065, 250, 3, 6);

-- Gruppe 7: DIN 4108-4 Tabelle 2 (EPS, XPS, PUR/PIR, Bemessungswerte nach Stufe).
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (701, 7, 'DIN 4108-4 Tab. 2', 'Polystyrol-Partikelschaum (EPS), Bemessungswert 0,031'),
    (702, 7, 'DIN 4108-4 Tab. 2', 'Polystyrol-Partikelschaum (EPS), Bemessungswert 0,035'),
    (703, 7, 'DIN 4108-4 Tab. 2', 'Polystyrol-Partikelschaum (EPS), Bemessungswert 0,040'),
    (704, 7, 'DIN 4108-4 Tab. 2', 'Polystyrol-Extruderschaum (XPS), Bemessungswert 0,030'),
    (705, 7, 'DIN 4108-4 Tab. 2', 'Polystyrol-Extruderschaum (XPS), Bemessungswert 0,035'),
    (706, 7, 'DIN 4108-4 Tab. 2', 'Polystyrol-Extruderschaum (XPS), Bemessungswert 0,040'),
    (707, 7, 'DIN 4108-4 Tab. 2', 'Polyurethan-Hartschaum (PUR/PIR), Bemessungswert 0,022'),
    (708, 7, 'DIN 4108-4 Tab. 2', 'Polyurethan-Hartschaum (PUR/PIR), Bemessungswert 0,025'),
    (709, 7, 'DIN 4108-4 Tab. 2', 'Polyurethan-Hartschaum (PUR/PIR), Bemessungswert 0,028');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (7011, 701, 0.031, 20, 20, 100),
    (7021, 702, 0.035, 20, 20, 100),
    (7031, 703, 0.040, 15, 20, 100),
    (7041, 704, 0.030, 35, 80, 250),
    (7051, 705, 0.035, 30, 80, 250),
    (7061, 706, 0.040, 25, 80, 250),
    (7071, 707, 0.022, 35, 40, 200),
    (7081, 708, 0.025, 32, 40, 200),
    (7091, 709, 0.028, 30, 40, 200);

-- Gruppe 8: DIN 4108-4 Tabelle 2 (Holzfaser WF, Holzwolle WW, Kork ICB) und
-- DIN EN ISO 10456 Tabelle 3; Zellulosefaser als Produktwert.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (801, 8, 'DIN 4108-4 Tab. 2', 'Holzfaserdämmplatte (WF), Bemessungswert 0,040'),
    (802, 8, 'DIN 4108-4 Tab. 2', 'Holzfaserdämmplatte (WF), Bemessungswert 0,045'),
    (803, 8, 'DIN 4108-4 Tab. 2', 'Holzfaserdämmplatte (WF), Bemessungswert 0,050'),
    (804, 8, 'DIN 4108-4 Tab. 2', 'Holzwolle-Leichtbauplatte (WW)'),
    (805, 8, 'DIN 4108-4 Tab. 2', 'Backkork (ICB), Bemessungswert 0,045'),
    (806, 8, 'DIN 4108-4 Tab. 2', 'Backkork (ICB), Bemessungswert 0,050'),
    (807, 8, 'Produktwert', 'Zellulosefaser, eingeblasen');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (8011, 801, 0.040, 110, 5, 5),
    (8021, 802, 0.045, 160, 5, 5),
    (8031, 803, 0.050, 230, 5, 5),
    (8041, 804, 0.090, 400, 2, 5),
    (8051, 805, 0.045, 110, 5, 10),
    (8061, 806, 0.050, 140, 5, 10),
    (8071, 807, 0.040, 50, 1, 2);

-- Gruppe 9: DIN EN ISO 10456 Tabelle 3 (Holz, Sperrholz, OSB, Spanplatten,
-- Holzfaserplatten).
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (901, 9, 'EN ISO 10456 Tab. 3', 'Nadelholz (Fichte, Kiefer, Tanne)'),
    (902, 9, 'EN ISO 10456 Tab. 3', 'Laubholz (Buche, Eiche)'),
    (903, 9, 'EN ISO 10456 Tab. 3', 'Sperrholz, Rohdichte 300'),
    (904, 9, 'EN ISO 10456 Tab. 3', 'Sperrholz, Rohdichte 500'),
    (905, 9, 'EN ISO 10456 Tab. 3', 'Sperrholz, Rohdichte 700'),
    (906, 9, 'EN ISO 10456 Tab. 3', 'Sperrholz, Rohdichte 1000'),
    (907, 9, 'EN ISO 10456 Tab. 3', 'OSB-Platte'),
    (908, 9, 'EN ISO 10456 Tab. 3', 'Spanplatte, Rohdichte 300'),
    (909, 9, 'EN ISO 10456 Tab. 3', 'Spanplatte, Rohdichte 600'),
    (910, 9, 'EN ISO 10456 Tab. 3', 'Spanplatte, Rohdichte 900'),
    (911, 9, 'EN ISO 10456 Tab. 3', 'Zementgebundene Spanplatte'),
    (912, 9, 'EN ISO 10456 Tab. 3', 'Holzfaserplatte (auch MDF), Rohdichte 250'),
    (913, 9, 'EN ISO 10456 Tab. 3', 'Holzfaserplatte (auch MDF), Rohdichte 400'),
    (914, 9, 'EN ISO 10456 Tab. 3', 'Holzfaserplatte (auch MDF), Rohdichte 600'),
    (915, 9, 'EN ISO 10456 Tab. 3', 'Holzfaserplatte (auch MDF), Rohdichte 800');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (9011, 901, 0.13, 500, 20, 50),
    (9021, 902, 0.18, 700, 50, 200),
    (9031, 903, 0.09, 300, 50, 150),
    (9041, 904, 0.13, 500, 70, 200),
    (9051, 905, 0.17, 700, 90, 220),
    (9061, 906, 0.24, 1000, 110, 250),
    (9071, 907, 0.13, 650, 30, 50),
    (9081, 908, 0.10, 300, 10, 50),
    (9091, 909, 0.14, 600, 15, 50),
    (9101, 910, 0.18, 900, 20, 50),
    (9111, 911, 0.23, 1200, 30, 50),
    (9121, 912, 0.07, 250, 2, 5),
    (9131, 913, 0.10, 400, 5, 10),
    (9141, 914, 0.14, 600, 12, 20),
    (9151, 915, 0.18, 800, 20, 30);

-- Gruppe 10: DIN EN ISO 10456 Tabelle 3 (Gipskartonplatten) und DIN 4108-4
-- Tabelle 1 (Wandbauplatten aus Gips).
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (1001, 10, 'EN ISO 10456 Tab. 3', 'Gipskartonplatte, Rohdichte 700'),
    (1002, 10, 'EN ISO 10456 Tab. 3', 'Gipskartonplatte, Rohdichte 900'),
    (1003, 10, 'DIN 4108-4 Tab. 1', 'Wandbauplatten aus Gips, Rohdichte 750'),
    (1004, 10, 'DIN 4108-4 Tab. 1', 'Wandbauplatten aus Gips, Rohdichte 900'),
    (1005, 10, 'DIN 4108-4 Tab. 1', 'Wandbauplatten aus Gips, Rohdichte 1200');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (10011, 1001, 0.21, 700, 4, 10),
    (10021, 1002, 0.25, 900, 4, 10),
    (10031, 1003, 0.35, 750, 5, 10),
    (10041, 1004, 0.41, 900, 5, 10),
    (10051, 1005, 0.58, 1200, 5, 10);

-- Gruppe 11: DIN EN ISO 10456 Tabelle 5 (Folien über den sd-Wert, µ = sd / d),
-- DIN 4108-4 Tabelle 1 (Bitumendachbahn); Unterdeckbahn als Produktwert.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (1101, 11, 'EN ISO 10456 Tab. 5', 'Polyethylenfolie 0,15 mm (sd = 50 m, nur mit d = 0.00015 m)'),
    (1102, 11, 'EN ISO 10456 Tab. 5', 'Polyethylenfolie 0,25 mm (sd = 100 m, nur mit d = 0.00025 m)'),
    (1103, 11, 'EN ISO 10456 Tab. 5', 'Aluminiumfolie 0,05 mm (sd = 1500 m, nur mit d = 0.00005 m)'),
    (1104, 11, 'DIN 4108-4 Tab. 1', 'Bitumendachbahn'),
    (1105, 11, 'Produktwert', 'Unterdeckbahn, diffusionsoffen 0,5 mm (sd = 0,02 m, nur mit d = 0.0005 m)');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (11011, 1101, 0.33, 920, 333333, 333333),
    (11021, 1102, 0.33, 920, 400000, 400000),
    (11031, 1103, 160, 2700, 30000000, 30000000),
    (11041, 1104, 0.17, 1200, 10000, 80000),
    (11051, 1105, 0.22, 600, 40, 40);

-- Gruppe 12: DIN EN ISO 10456 Tabelle 3 (Metalle, Glas, Keramik; praktisch
-- dampfdicht, µ ersatzweise 100000).
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (1201, 12, 'EN ISO 10456 Tab. 3', 'Stahl (praktisch dampfdicht)'),
    (1202, 12, 'EN ISO 10456 Tab. 3', 'Nichtrostender Stahl (praktisch dampfdicht)'),
    (1203, 12, 'EN ISO 10456 Tab. 3', 'Aluminiumlegierungen (praktisch dampfdicht)'),
    (1204, 12, 'EN ISO 10456 Tab. 3', 'Kupfer (praktisch dampfdicht)'),
    (1205, 12, 'EN ISO 10456 Tab. 3', 'Zink (praktisch dampfdicht)'),
    (1206, 12, 'EN ISO 10456 Tab. 3', 'Natronkalkglas, Floatglas (praktisch dampfdicht)'),
    (1207, 12, 'EN ISO 10456 Tab. 3', 'Keramik, Fliesen (praktisch dampfdicht)');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (12011, 1201, 50, 7800, 100000, 100000),
    (12021, 1202, 17, 7900, 100000, 100000),
    (12031, 1203, 160, 2800, 100000, 100000),
    (12041, 1204, 380, 8900, 100000, 100000),
    (12051, 1205, 110, 7200, 100000, 100000),
    (12061, 1206, 1.0, 2500, 100000, 100000),
    (12071, 1207, 1.3, 2300, 100000, 100000);

-- Gruppe 13: DIN EN ISO 10456 Tabelle 3 (Natursteine).
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (1301, 13, 'EN ISO 10456 Tab. 3', 'Granit'),
    (1302, 13, 'EN ISO 10456 Tab. 3', 'Marmor'),
    (1303, 13, 'EN ISO 10456 Tab. 3', 'Sandstein (Quarzit)'),
    (1304, 13, 'EN ISO 10456 Tab. 3', 'Kalkstein, hart'),
    (1305, 13, 'EN ISO 10456 Tab. 3', 'Kalkstein, weich'),
    (1306, 13, 'EN ISO 10456 Tab. 3', 'Schiefer');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (13011, 1301, 2.8, 2600, 10000, 10000),
    (13021, 1302, 3.5, 2800, 10000, 10000),
    (13031, 1303, 2.3, 2600, 40, 50),
    (13041, 1304, 1.7, 2200, 200, 250),
    (13051, 1305, 1.1, 1800, 25, 40),
    (13061, 1306, 2.2, 2400, 800, 1000);

-- Gruppe 14: DIN EN ISO 6946 Tabelle 8, ruhende Luftschichten bei waagerechtem
-- Wärmestrom; Lambda = d / R gilt nur mit der angegebenen Dicke.
INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (1401, 14, 'EN ISO 6946 Tab. 8', 'Ruhende Luftschicht 10 mm, Wärmestrom waagerecht (R = 0,15, nur mit d = 0.01 m)'),
    (1402, 14, 'EN ISO 6946 Tab. 8', 'Ruhende Luftschicht 25 mm, Wärmestrom waagerecht (R = 0,18, nur mit d = 0.025 m)'),
    (1403, 14, 'EN ISO 6946 Tab. 8', 'Ruhende Luftschicht 50 mm, Wärmestrom waagerecht (R = 0,18, nur mit d = 0.05 m)'),
    (1404, 14, 'EN ISO 6946 Tab. 8', 'Ruhende Luftschicht 100 mm, Wärmestrom waagerecht (R = 0,18, nur mit d = 0.1 m)');
INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (14011, 1401, 0.0667, 1.23, 1, 1),
    (14021, 1402, 0.139, 1.23, 1, 1),
    (14031, 1403, 0.278, 1.23, 1, 1),
    (14041, 1404, 0.556, 1.23, 1, 1);
