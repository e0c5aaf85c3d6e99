-- Small material database for the tests, loaded into SQLite and PostgreSQL.
-- Group 1 has 3 materials, group 2 has 5, group 4 has 11 (more than the 10
-- rows a grid starts with), group 5 none. Material 302 has two value sets;
-- 601 has no DIN text and no weight (NULL).

DROP TABLE IF EXISTS Werte;
DROP TABLE IF EXISTS Baustoffe;
DROP TABLE IF EXISTS Baustoffgruppe;

CREATE TABLE Baustoffgruppe (
    Gruppennummer INTEGER PRIMARY KEY,
    Bezeichnung VARCHAR(255) NOT NULL
);

CREATE TABLE Baustoffe (
    Satz INTEGER PRIMARY KEY,
    Gruppennummer INTEGER NOT NULL,
    DIN VARCHAR(50),
    Beschreibung VARCHAR(255) NOT NULL
);

CREATE TABLE Werte (
    Nr INTEGER PRIMARY KEY,
    HSatzNr INTEGER NOT NULL,
    Lambda DOUBLE PRECISION,
    Gewicht DOUBLE PRECISION,
    umin DOUBLE PRECISION,
    umax DOUBLE PRECISION
);

INSERT INTO Baustoffgruppe (Gruppennummer, Bezeichnung) VALUES
    (1, 'Mauerwerk'),
    (2, 'Beton'),
    (3, 'Dämmstoffe'),
    (4, 'Holzwerkstoffe'),
    (5, 'Leere Gruppe'),
    (6, 'Putze');

INSERT INTO Baustoffe (Satz, Gruppennummer, DIN, Beschreibung) VALUES
    (101, 1, 'T1', 'Leichthochlochziegel'),
    (102, 1, 'T1', 'Hochlochziegel'),
    (103, 1, 'T1', 'Vollklinker'),
    (201, 2, 'T3', 'Beton 1800'),
    (202, 2, 'T3', 'Beton 2000'),
    (203, 2, 'T3', 'Beton 2200'),
    (204, 2, 'T3', 'Beton 2400'),
    (205, 2, 'T3', 'Stahlbeton'),
    (301, 3, 'T2', 'Mineralwolle 035'),
    (302, 3, 'T2', 'Holzfaserdämmplatte'),
    (303, 3, 'T2', 'Polyurethan-Hartschaum ÄÖÜ äöü ß'),
    (401, 4, 'T3', 'Platte 1'),
    (402, 4, 'T3', 'Platte 2'),
    (403, 4, 'T3', 'Platte 3'),
    (404, 4, 'T3', 'Platte 4'),
    (405, 4, 'T3', 'Platte 5'),
    (406, 4, 'T3', 'Platte 6'),
    (407, 4, 'T3', 'Platte 7'),
    (408, 4, 'T3', 'Platte 8'),
    (409, 4, 'T3', 'Platte 9'),
    (410, 4, 'T3', 'Platte 10'),
    (411, 4, 'T3', 'Platte 11'),
    (601, 6, NULL, 'Kalkputz');

INSERT INTO Werte (Nr, HSatzNr, Lambda, Gewicht, umin, umax) VALUES
    (1, 101, 0.17, 700, 5, 20),
    (2, 102, 0.58, 1400, 5, 10),
    (3, 103, 0.96, 2000, 50, 100),
    (4, 201, 1.15, 1800, 60, 100),
    (5, 202, 1.35, 2000, 60, 100),
    (6, 203, 1.65, 2200, 70, 120),
    (7, 204, 2, 2400, 80, 130),
    (8, 205, 2.3, 2300, 80, 130),
    (9, 301, 0.035, 40, 1, 1),
    (10, 302, 0.045, 160, 5, 5),
    (11, 302, 0.05, 230, 3, 7),
    (12, 303, 0.025, 32, 40, 200),
    (13, 401, 0.13, 500, 20, 50),
    (14, 402, 0.13, 500, 20, 50),
    (15, 403, 0.13, 500, 20, 50),
    (16, 404, 0.13, 500, 20, 50),
    (17, 405, 0.13, 500, 20, 50),
    (18, 406, 0.13, 500, 20, 50),
    (19, 407, 0.13, 500, 20, 50),
    (20, 408, 0.13, 500, 20, 50),
    (21, 409, 0.13, 500, 20, 50),
    (22, 410, 0.13, 500, 20, 50),
    (23, 411, 0.13, 500, 20, 50),
    (24, 601, 1, NULL, 15, 35);
