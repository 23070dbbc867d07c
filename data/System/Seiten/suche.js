// The search page of a site made by Verskontor ("suche.html"). Copied into the site's
// folder "suche/" beside the index files, which it loads with <script> elements: a page
// opened from file:// may not fetch files, but it may run scripts that lie beside it.
// Every index file is one call of a function of the global Suchindex (see
// src/generate/suchindex.h for their content).
//
// Everything the page shows comes from its address: suche.html?q=WORDS&b=PART&o=bibel&s=PAGE,
// PART being "" (everything), "at", "nt" or a book number; "o=bibel" orders the results as
// they stand in the Bible, without it they are ranked by relevance. Texts of the Bible and
// the query are shown as text only (textContent, text nodes), never as markup.
(function () {
  'use strict';

  var Texte = {
    leer: 'Bitte geben Sie ein oder mehrere Wörter ein.',
    keinWort: 'Die Eingabe enthält kein Wort, nach dem gesucht werden kann.',
    laeuft: 'Die Suche läuft …',
    fehler: 'Der Suchindex konnte nicht geladen werden.',
    keine: 'Keine Treffer',
    einer: '1 Treffer',
    viele: ' Treffer',
    bisher: 'Bisher ',
    weiterGesucht: ', die Suche läuft weiter …',
    fuer: ' für ',
    at: ' im Alten Testament',
    nt: ' im Neuen Testament',
    im: ' in ',
    anzeige: 'Treffer ',
    bis: ' bis ',
    zurueck: '« zurück',
    weiter: 'weiter »',
    zurueckTitel: 'Zu den vorigen Treffern',
    weiterTitel: 'Zu den nächsten Treffern',
    stelle: 'Bibelstelle für '
  };
  var JeSeite = 50;
  var Block = 10; // results ranked among themselves by closeness, and shown first
  var ErstesNtBuch = 40;

  // ---- Folding: as src/generate/faltung.h describes, so that query and index agree.

  function falten(text) {
    return text.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase()
      .replace(/ß/g, 'ss').replace(/ς/g, 'σ');
  }

  // The words of a text: runs of letters, marks and numbers, each folded, with where they
  // stand in the text.
  function woerter(text) {
    var liste = [], muster = /[\p{L}\p{M}\p{N}]+/gu, treffer;
    while ((treffer = muster.exec(text)) !== null) {
      var wort = falten(treffer[0]);
      if (wort) liste.push({ wort: wort, anfang: treffer.index, ende: muster.lastIndex });
    }
    return liste;
  }

  // ---- Loading the index.

  var index = { verzeichnis: null, woerter: {}, gruppen: {}, texte: {}, laengen: null };
  window.Suchindex = {
    verzeichnis: function (v) { index.verzeichnis = v; },
    // gruppen: for words of one stem, the other words of it (blank separated).
    woerter: function (n, liste, gruppen) {
      index.woerter[n] = liste;
      var andere = new Map();
      for (var i = 0; gruppen && i + 1 < gruppen.length; i += 2) andere.set(gruppen[i], gruppen[i + 1].split(' '));
      index.gruppen[n] = andere;
    },
    texte: function (n, liste) { index.texte[n] = liste; },
    laengen: function (text) { index.laengen = text; },
    // For other scripts, and for the test that compares it with the index writer's.
    falten: falten
  };

  var laufend = {};
  function laden(name) {
    if (!laufend[name]) {
      laufend[name] = new Promise(function (fertig, fehlgeschlagen) {
        var skript = document.createElement('script');
        skript.charset = 'utf-8';
        skript.src = 'suche/' + name;
        skript.onload = function () { fertig(); };
        skript.onerror = function () { fehlgeschlagen(new Error(name)); };
        document.getElementsByTagName('head')[0].appendChild(skript);
      });
    }
    return laufend[name];
  }

  // The last index i with liste[i] <= wert (0 if none): the part that holds `wert`.
  function teilVon(liste, wert) {
    var unten = 0, oben = liste.length - 1;
    while (unten < oben) {
      var mitte = (unten + oben + 1) >> 1;
      if (liste[mitte] <= wert) unten = mitte; else oben = mitte - 1;
    }
    return unten;
  }

  // Word parts that may hold the word, or with `praefix` every word that begins with it.
  function wortteile(wort, praefix) {
    var erste = index.verzeichnis.woerter;
    if (!erste.length) return [];
    var von = teilVon(erste, wort), bis = von;
    if (praefix) while (bis + 1 < erste.length && erste[bis + 1].startsWith(wort)) bis++;
    var teile = [];
    for (var i = von; i <= bis; i++) teile.push(i);
    return teile;
  }

  // A verse list as the index writes it: differences, 5 bits a digit, the last digit of a
  // number from the first alphabet, the others from the second.
  var Ziffern = {};
  '0123456789abcdefghijklmnopqrstuv'.split('').forEach(function (c, i) { Ziffern[c] = i; });
  'ABCDEFGHIJKLMNOPQRSTUVWXYZ!$()*+'.split('').forEach(function (c, i) { Ziffern[c] = 32 + i; });

  // Adds `gewicht` to haeufigkeit[v] for each time the word stands in verse v. A mark after
  // a verse: twice ("~"), three times ("^"), four times or more ("_").
  var Marken = { '~': 1, '^': 2, '_': 3 };
  function verseLesen(kodiert, haeufigkeit, gewicht) {
    var wert = 0, vers = -1;
    for (var i = 0; i < kodiert.length; i++) {
      var c = kodiert[i];
      if (Marken[c]) { haeufigkeit[vers] += Marken[c] * gewicht; continue; }
      var ziffer = Ziffern[c];
      if (ziffer >= 32) {
        wert = wert * 32 + ziffer - 32;
      } else {
        vers += wert * 32 + ziffer + 1;
        haeufigkeit[vers] += gewicht;
        wert = 0;
      }
    }
  }

  // The other words of a word's stem, as the index gives them (none when it gives none).
  function wortgruppe(wort) {
    var andere = [];
    wortteile(wort, false).forEach(function (n) {
      var gruppe = index.gruppen[n] && index.gruppen[n].get(wort);
      if (gruppe) andere = gruppe;
    });
    return andere;
  }

  // A word of the query as the search takes it: the word and the other words of its stem
  // (t.gruppe), and with `praefix` every word beginning with it (these count half for
  // ranking).
  function begriffVerse(begriff, wort, gruppe) {
    var haeufigkeit = new Float32Array(index.verzeichnis.verse), gefunden = false;
    wortteile(wort, begriff.praefix).forEach(function (n) {
      var liste = index.woerter[n];
      for (var i = 0; i < liste.length; i += 2) {
        if (liste[i] === wort) verseLesen(liste[i + 1], haeufigkeit, 1);
        else if (begriff.praefix && liste[i].startsWith(wort) && !gruppe.has(liste[i])) verseLesen(liste[i + 1], haeufigkeit, 0.5);
        else continue;
        gefunden = true;
      }
    });
    gruppe.forEach(function (anderes) {
      wortteile(anderes, false).forEach(function (n) {
        var liste = index.woerter[n];
        for (var i = 0; i < liste.length; i += 2) {
          if (liste[i] !== anderes) continue;
          verseLesen(liste[i + 1], haeufigkeit, 1);
          gefunden = true;
        }
      });
    });
    var verse = [];
    if (gefunden) for (var v = 0; v < haeufigkeit.length; v++) if (haeufigkeit[v] > 0) verse.push(v);
    return { verse: verse, haeufigkeit: haeufigkeit };
  }

  // ---- Ranking: BM25 over verses, and among the results of a page the verses whose words
  // of the query stand close together first.

  var K1 = 1.2, B = 0.75;

  function laengeVon(vers) { return Ziffern[index.laengen[vers]] || 1; }

  var mittlereLaenge = 0;
  function mittel() {
    if (!mittlereLaenge) {
      var summe = 0;
      for (var v = 0; v < index.laengen.length; v++) summe += laengeVon(v);
      mittlereLaenge = Math.max(1, summe / Math.max(1, index.laengen.length));
    }
    return mittlereLaenge;
  }

  // The weight of each term (rarer words more) and the verses' scores.
  function bewerten(kandidaten, terme) {
    var n = index.verzeichnis.verse, durchschnitt = mittel();
    terme.forEach(function (t) {
      var df = t.verse.length;
      t.idf = Math.log(1 + (n - df + 0.5) / (df + 0.5));
    });
    var wert = new Float64Array(n);
    kandidaten.forEach(function (v) {
      var norm = K1 * (1 - B + B * laengeVon(v) / durchschnitt), summe = 0;
      terme.forEach(function (t) {
        var tf = t.haeufigkeit[v];
        summe += t.idf * tf * (K1 + 1) / (tf + norm);
      });
      wert[v] = summe;
    });
    return wert;
  }

  function nachWert(wert) {
    return function (a, b) { return wert[b] - wert[a] || a - b; };
  }

  // The verses in the order of their values as far as `anzahl` (the pages up to the one
  // shown), the others after them in any order: a common word has tens of thousands of
  // verses, and only the values are sorted in full (as numbers, which is fast).
  function besteZuerst(verse, wert, anzahl) {
    if (verse.length <= anzahl) return verse.sort(nachWert(wert));
    var werte = new Float64Array(verse.length);
    for (var i = 0; i < verse.length; i++) werte[i] = wert[verse[i]];
    werte.sort();
    var grenze = werte[verse.length - anzahl];
    var vorn = verse.filter(function (v) { return wert[v] >= grenze; });
    var hinten = verse.filter(function (v) { return wert[v] < grenze; });
    return vorn.sort(nachWert(wert)).concat(hinten);
  }

  // Closeness of the query's words in a verse: 1 when they stand side by side, less the
  // more words lie between them; 0 for a query of one word.
  function naehe(text, terme, passt) {
    if (terme.length < 2) return 0;
    var liste = woerter(text), letzte = terme.map(function () { return -1; }), beste = Infinity;
    liste.forEach(function (w, i) {
      terme.forEach(function (t, k) { if (passt(t, w.wort)) letzte[k] = i; });
      if (letzte.every(function (l) { return l >= 0; })) {
        beste = Math.min(beste, i - Math.min.apply(null, letzte));
      }
    });
    return beste === Infinity ? 0 : (terme.length - 1) / Math.max(terme.length - 1, beste);
  }

  function schnitt(a, b) {
    var ergebnis = [], i = 0, j = 0;
    while (i < a.length && j < b.length) {
      if (a[i] < b[j]) i++;
      else if (a[i] > b[j]) j++;
      else { ergebnis.push(a[i]); i++; j++; }
    }
    return ergebnis;
  }

  // ---- The query.

  // Words outside quotes each on their own, words in quotes as a phrase; the last word
  // outside quotes, when it ends the query, also as the beginning of a word.
  function anfrageLesen(text) {
    var begriffe = [], stuecke = text.split('"');
    stuecke.forEach(function (stueck, i) {
      var liste = woerter(stueck).map(function (w) { return w.wort; });
      if (i % 2 === 1) {
        // In quotes: the exact form, no other word of its stem.
        if (liste.length) begriffe.push({ woerter: liste, phrase: liste.length > 1, genau: true });
      } else {
        liste.forEach(function (w) { begriffe.push({ woerter: [w], phrase: false }); });
      }
    });
    var letztes = stuecke[stuecke.length - 1];
    if (stuecke.length % 2 === 1 && woerter(letztes).length && begriffe.length) {
      begriffe[begriffe.length - 1].praefix = true;
    }
    return begriffe;
  }

  // The verses [von, bis) of a part of the Bible: "", "at", "nt" or a book number.
  function bereichsgrenzen(bereich) {
    var buecher = index.verzeichnis.buecher, gesamt = index.verzeichnis.verse;
    function anfang(i) { return i < buecher.length ? buecher[i][3] : gesamt; }
    var von = 0, bis = gesamt, i;
    if (bereich === 'at' || bereich === 'nt') {
      for (i = 0; i < buecher.length && buecher[i][0] < ErstesNtBuch; i++);
      if (bereich === 'at') bis = anfang(i); else von = anfang(i);
    } else if (bereich) {
      for (i = 0; i < buecher.length && String(buecher[i][0]) !== bereich; i++);
      von = anfang(i);
      bis = i < buecher.length ? anfang(i + 1) : gesamt;
    }
    return [von, bis];
  }

  function buchVon(vers) {
    var buecher = index.verzeichnis.buecher, i = buecher.length - 1;
    while (i > 0 && buecher[i][3] > vers) i--;
    return buecher[i];
  }

  function textteilVon(vers) { return teilVon(index.verzeichnis.texte, vers); }

  // ---- Bible references: "Joh 3,16", "1. Mose 1", "Ps 23,1-3", "John 3:16".

  // The key of a book name as the index writes it (src/generate/buchnamen.h).
  function buchschluessel(name) {
    return woerter(name).map(function (w) { return w.wort; }).join('');
  }

  // The entries [von, bis) of a chapter, or null when the site has no verse of it.
  function kapitelgrenzen(buchIndex, kapitel) {
    var buecher = index.verzeichnis.buecher, buch = buecher[buchIndex], anfaenge = buch[4];
    if (!anfaenge || kapitel < 1 || kapitel > anfaenge.length) return null;
    var ende = buchIndex + 1 < buecher.length ? buecher[buchIndex + 1][3] : index.verzeichnis.verse;
    var von = buch[3] + anfaenge[kapitel - 1];
    var bis = kapitel < anfaenge.length ? buch[3] + anfaenge[kapitel] : ende;
    return von < bis ? [von, bis] : null;
  }

  // A reference at the beginning of the query: the book (its index in the directory), the
  // chapter (0: none given), the verses, and what follows it. Null when the query does
  // not begin with one. A book name alone is a reference only when nothing follows it.
  function stelleLesen(text) {
    var buch = '((?:[1-5]\\s*\\.?\\s*)?\\p{L}[\\p{L}\\p{M}.\\s]*?)\\s*';
    var m = new RegExp('^\\s*' + buch + '(\\d+)(?:\\s*[,:]\\s*(\\d+)(?:\\s*[-\u2013]\\s*(\\d+))?)?(?=$|[\\s;])(.*)$', 'u').exec(text) ||
      new RegExp('^\\s*' + buch + '()()()$', 'u').exec(text);
    if (!m) return null;
    var nummer = index.verzeichnis.namen[buchschluessel(m[1])];
    if (!nummer) return null;
    var buecher = index.verzeichnis.buecher, buchIndex = -1;
    for (var i = 0; i < buecher.length; i++) if (buecher[i][0] === nummer) buchIndex = i;
    if (buchIndex < 0) return null;
    var stelle = { buchIndex: buchIndex, buch: buecher[buchIndex], kapitel: m[2] ? parseInt(m[2], 10) : 0,
                   vers: m[3] ? parseInt(m[3], 10) : 0, bis: m[4] ? parseInt(m[4], 10) : 0,
                   rest: (m[5] || '').trim() };
    if (!stelle.kapitel && stelle.rest) return null;
    stelle.grenzen = kapitelgrenzen(buchIndex, stelle.kapitel || 1);
    if (!stelle.grenzen) return null;
    if (stelle.bis && stelle.bis < stelle.vers) stelle.bis = 0;
    return stelle;
  }

  // Whether a verse's numbers as the index holds them ("16", "4-6", "7.9") hold `vers`.
  function nummernHalten(nummern, vers) {
    return nummern.split('.').some(function (teil) {
      var grenzen = teil.split('-'), von = parseInt(grenzen[0], 10);
      var bis = grenzen.length > 1 ? parseInt(grenzen[1], 10) : von;
      return von <= vers && vers <= bis;
    });
  }

  // The result a reference offers: where it leads, its name, and the text of its verses
  // (of the first verse of a chapter). Loads the texts it needs.
  function stelleAufloesen(stelle) {
    var eintraege = [];
    for (var v = stelle.grenzen[0]; v < stelle.grenzen[1]; v++) eintraege.push(v);
    return texteLaden(eintraege).then(function () {
      var verse = eintraege.map(versLesen).filter(function (e) { return e.nummern; });
      var gewaehlt = verse.filter(function (e) {
        if (!stelle.vers) return false;
        for (var n = stelle.vers; n <= (stelle.bis || stelle.vers); n++) if (nummernHalten(e.nummern, n)) return true;
        return false;
      });
      var anker = gewaehlt.length ? gewaehlt[0].anker : '';
      if (!gewaehlt.length && verse.length) gewaehlt = [verse[0]];
      var kapitel = stelle.kapitel || 1;
      var name = stelle.buch[1] + ' ' + kapitel;
      if (stelle.vers) name += ',' + stelle.vers + (stelle.bis && stelle.bis > stelle.vers ? '-' + stelle.bis : '');
      return {
        verweis: stelle.buch[2] + kapitel + '.html' + (anker ? '#' + encodeURIComponent(anker) : ''),
        name: name,
        text: gewaehlt.map(function (e) { return e.text; }).join(' ')
      };
    });
  }

  function versLesen(vers) {
    var n = textteilVon(vers), eintrag = index.texte[n][vers - index.verzeichnis.texte[n]];
    var buch = buchVon(vers);
    return { buch: buch, kapitel: eintrag[0], nummern: eintrag[1], text: eintrag[2],
             anker: eintrag.length > 3 ? eintrag[3] : eintrag[1] };
  }

  function texteLaden(verse) {
    var teile = {};
    verse.forEach(function (v) { teile[textteilVon(v)] = true; });
    return Promise.all(Object.keys(teile).map(function (n) { return laden('t' + n + '.js'); }));
  }

  // Where among the folded words of a verse the phrase's words stand one after the other.
  function phrasenstellen(verswoerter, phrase) {
    var stellen = [];
    for (var i = 0; i + phrase.length <= verswoerter.length; i++) {
      var j = 0;
      while (j < phrase.length && verswoerter[i + j] === phrase[j]) j++;
      if (j === phrase.length) stellen.push(i);
    }
    return stellen;
  }

  // ---- Showing.

  var ziel = document.getElementById('ergebnisse');

  function absatz(text) {
    var p = document.createElement('p');
    if (text) p.appendChild(document.createTextNode(text));
    return p;
  }

  // The number of the search shown: a search that another has followed shows nothing.
  var lauf = 0;
  var stand = document.getElementById('suchstand');

  function melden(text, anfrage) {
    if (anfrage && anfrage.lauf !== lauf) return;
    ziel.textContent = '';
    ziel.appendChild(absatz(text));
    if (stand) stand.textContent = text;
  }

  function adresse(anfrage, seite) {
    var teile = ['q=' + encodeURIComponent(anfrage.text)];
    if (anfrage.bereich) teile.push('b=' + encodeURIComponent(anfrage.bereich));
    if (anfrage.ordnung === 'bibel') teile.push('o=bibel');
    if (seite > 1) teile.push('s=' + seite);
    return 'suche.html?' + teile.join('&');
  }

  // The verse text with its hits in bold.
  function versMitTreffern(text, markieren) {
    var absatzText = document.createDocumentFragment(), bisher = 0;
    var liste = woerter(text), fett = markieren(liste);
    liste.forEach(function (w, i) {
      if (!fett[i]) return;
      absatzText.appendChild(document.createTextNode(text.slice(bisher, w.anfang)));
      var treffer = document.createElement('b');
      treffer.textContent = text.slice(w.anfang, w.ende);
      absatzText.appendChild(treffer);
      bisher = w.ende;
    });
    absatzText.appendChild(document.createTextNode(text.slice(bisher)));
    return absatzText;
  }

  function bereichsname(bereich) {
    if (bereich === 'at') return Texte.at;
    if (bereich === 'nt') return Texte.nt;
    var buch = index.verzeichnis.buecher.filter(function (b) { return String(b[0]) === bereich; })[0];
    return buch ? Texte.im + buch[1] : '';
  }

  // A result paragraph: where it leads, its name, and its text.
  function ergebnisabsatz(verweisZiel, name, inhalt) {
    var p = absatz('');
    var verweis = document.createElement('a');
    verweis.href = verweisZiel;
    verweis.textContent = name;
    p.appendChild(verweis);
    p.appendChild(document.createElement('br'));
    // The verse in the text's language and direction, where the page names them.
    var ziel = document.getElementById('ergebnisse');
    if (ziel.dataset.sprache) {
      var sprache = document.createElement('span');
      sprache.lang = ziel.dataset.sprache;
      sprache.appendChild(inhalt);
      inhalt = sprache;
    }
    if (ziel.dataset.richtung) p.dir = ziel.dataset.richtung;
    p.appendChild(inhalt);
    return p;
  }

  // stelle: the result a reference in the query offers (stelleAufloesen), shown first on
  // the first page; null when there is none.
  // zeigbar: how many of the page's results have their texts already (all when not given).
  function anzeigen(anfrage, treffer, fertig, markieren, stelle, zeigbar) {
    if (anfrage.lauf !== lauf) return;
    var anzahl = treffer.length;
    var seiten = Math.max(1, Math.ceil(anzahl / JeSeite));
    var seite = Math.min(anfrage.seite, seiten);
    var von = (seite - 1) * JeSeite, bis = Math.min(von + JeSeite, anzahl);
    var zeigenBis = zeigbar ? Math.min(bis, von + zeigbar) : bis;
    ziel.textContent = '';

    var kopf = anzahl === 0 ? Texte.keine : anzahl === 1 ? Texte.einer : anzahl + Texte.viele;
    if (!fertig) kopf = Texte.bisher + anzahl + Texte.viele;
    if (stelle && anzahl === 0) kopf = Texte.stelle + '„' + anfrage.text + '“';
    else kopf += Texte.fuer + '„' + anfrage.text + '“' + bereichsname(anfrage.bereich);
    if (!fertig) kopf += Texte.weiterGesucht;
    else kopf += anzahl > JeSeite ? ' – ' + Texte.anzeige + (von + 1) + Texte.bis + bis : '';
    ziel.appendChild(absatz(kopf));
    if (stand) stand.textContent = kopf;
    if (stelle && seite === 1) {
      ziel.appendChild(ergebnisabsatz(stelle.verweis, stelle.name, document.createTextNode(stelle.text)));
    }

    for (var i = von; i < zeigenBis; i++) {
      var vers = versLesen(treffer[i]);
      ziel.appendChild(ergebnisabsatz(
        vers.buch[2] + vers.kapitel + '.html' + (vers.anker ? '#' + encodeURIComponent(vers.anker) : ''),
        vers.buch[1] + ' ' + vers.kapitel + (vers.nummern ? ',' + vers.nummern : ''),
        versMitTreffern(vers.text, markieren)));
    }

    if (fertig && seiten > 1) {
      var blaettern = absatz('');
      if (seite > 1) blaettern.appendChild(seitenverweis(anfrage, seite - 1, Texte.zurueck, Texte.zurueckTitel));
      if (seite > 1 && seite < seiten) blaettern.appendChild(document.createTextNode(' | '));
      if (seite < seiten) blaettern.appendChild(seitenverweis(anfrage, seite + 1, Texte.weiter, Texte.weiterTitel));
      ziel.appendChild(blaettern);
    }
    if (!ziel.hasAttribute('data-gezeigt')) {
      ziel.setAttribute('data-gezeigt', performance.now().toFixed(1));
      // The index files the first results needed, for measuring.
      ziel.setAttribute('data-geladen', Object.keys(laufend).join(' '));
    }
  }

  function seitenverweis(anfrage, seite, text, titel) {
    var a = document.createElement('a');
    a.href = adresse(anfrage, seite);
    a.title = titel;
    a.textContent = text;
    return a;
  }

  // ---- The search.

  function suchen(anfrage) {
    // The page loads the directory right after this script; loaded here only if it failed.
    var verzeichnis = index.verzeichnis ? Promise.resolve() : laden('index.js');
    return verzeichnis.then(function () {
      // A reference alone leads to its place; beside other words it limits them to its
      // chapter; a book name alone is offered first, and searched as a word too.
      var stelle = stelleLesen(anfrage.text), woerterText = anfrage.text, innerhalb = null;
      if (stelle && stelle.kapitel) {
        if (!stelle.rest) {
          return stelleAufloesen(stelle).then(function (s) { anzeigen(anfrage, [], true, null, s); });
        }
        woerterText = stelle.rest;
        innerhalb = stelle.grenzen;
        stelle = null;
      }
      var angebot = stelle ? stelleAufloesen(stelle) : Promise.resolve(null);
      return angebot.then(function (s) { return woerterSuchen(anfrage, woerterText, innerhalb, s); });
    });
  }

  function woerterSuchen(anfrage, text, innerhalb, stelle) {
    var begriffe = anfrageLesen(text);
    if (!begriffe.length) { melden(Texte.keinWort, anfrage); return Promise.resolve(); }

    // Which of a verse's words are hits: a word of the query, a word beginning with the last
    // one, the words of a phrase where they stand in its order.
    function markieren(liste) {
      var fett = liste.map(function () { return false; });
      var verswoerter = liste.map(function (w) { return w.wort; });
      begriffe.forEach(function (b) {
        if (b.phrase) {
          phrasenstellen(verswoerter, b.woerter).forEach(function (i) {
            for (var j = 0; j < b.woerter.length; j++) fett[i + j] = true;
          });
          return;
        }
        verswoerter.forEach(function (w, i) {
          if (w === b.woerter[0] || (b.gruppe && b.gruppe.has(w)) ||
              (b.praefix && w.startsWith(b.woerter[0]))) fett[i] = true;
        });
      });
      return fett;
    }

    // Whether a word of a verse is one of a term.
    function passt(t, wort) {
      return wort === t.wort || t.gruppe.has(wort) || (t.begriff.praefix && wort.startsWith(t.wort));
    }

    var teile = {}, nachRang = anfrage.ordnung !== 'bibel';
    begriffe.forEach(function (b) {
      b.woerter.forEach(function (w) {
        wortteile(w, b.praefix).forEach(function (n) { teile[n] = true; });
      });
    });
    var namen = Object.keys(teile).map(function (n) { return 'w' + n + '.js'; });
    if (nachRang && !index.laengen) namen.push('laengen.js');
    function teileLaden() { return Promise.all(namen.map(laden)); }
    return teileLaden().then(function () {
      // The words of each word's stem, and the parts they lie in.
      begriffe.forEach(function (b) {
        b.gruppe = new Set(b.genau || b.phrase ? [] : wortgruppe(b.woerter[0]));
        b.gruppe.forEach(function (anderes) {
          wortteile(anderes, false).forEach(function (n) { namen.push('w' + n + '.js'); });
        });
      });
      return teileLaden();
    }).then(function () {
      var grenzen = bereichsgrenzen(anfrage.bereich), kandidaten = null, terme = [];
      if (innerhalb) grenzen = [Math.max(grenzen[0], innerhalb[0]), Math.min(grenzen[1], innerhalb[1])];
      begriffe.forEach(function (b) {
        b.woerter.forEach(function (w) {
          var t = begriffVerse(b, w, b.phrase ? new Set() : b.gruppe);
          t.wort = w;
          t.begriff = b;
          t.gruppe = b.phrase ? new Set() : b.gruppe;
          terme.push(t);
          kandidaten = kandidaten === null ? t.verse : schnitt(kandidaten, t.verse);
        });
      });
      kandidaten = kandidaten.filter(function (v) { return v >= grenzen[0] && v < grenzen[1]; });

      // By relevance: the verses ranked, and each ten of them among themselves by how close
      // the query's words stand, once their texts are there. The results of a page may lie
      // all over the Bible, each in a text part of its own (ranked ones always, a rare word's
      // in canon order too): the first ten show as soon as their parts are there, the rest of
      // the page after them.
      function zeigen(treffer) {
        if (nachRang) treffer = besteZuerst(treffer, bewerten(treffer, terme), anfrage.seite * JeSeite);
        // A page beyond the last shows the last one.
        anfrage.seite = Math.min(anfrage.seite, Math.max(1, Math.ceil(treffer.length / JeSeite)));
        var gezeigt = (anfrage.seite - 1) * JeSeite, seite = treffer.slice(gezeigt, gezeigt + JeSeite);
        function ordnen(von, bis) {
          var block = seite.slice(von, bis);
          if (nachRang && terme.length > 1) {
            var wert = bewerten(block, terme), summe = 0;
            terme.forEach(function (t) { summe += t.idf; });
            block.forEach(function (v) { wert[v] += summe * naehe(versLesen(v).text, terme, passt); });
            block.sort(nachWert(wert));
          }
          for (var i = 0; i < block.length; i++) treffer[gezeigt + von + i] = block[i];
        }
        return texteLaden(seite.slice(0, Block)).then(function () {
          ordnen(0, Block);
          anzeigen(anfrage, treffer, true, markieren, stelle, Block);
          return texteLaden(seite);
        }).then(function () {
          for (var von = Block; von < seite.length; von += Block) ordnen(von, von + Block);
          anzeigen(anfrage, treffer, true, markieren, stelle);
        });
      }

      var phrasen = begriffe.filter(function (b) { return b.phrase; });
      if (!phrasen.length) return zeigen(kandidaten);
      return phrasenPruefen(anfrage, kandidaten, phrasen, markieren, stelle, nachRang ? zeigen : null);
    });
  }

  // Candidates hold every word of a phrase; whether they stand in order only their text
  // tells. The texts are read part by part in canon order; the page shows as soon as its
  // verses are known, and again with the number of hits at the end.
  // With `zeigen` (by relevance) nothing shows before every candidate is checked; then
  // `zeigen` is given the hits.
  function phrasenPruefen(anfrage, kandidaten, phrasen, markieren, stelle, zeigen) {
    var treffer = [], position = 0, gebraucht = anfrage.seite * JeSeite, gezeigt = !!zeigen;
    function schritt() {
      if (position >= kandidaten.length) {
        if (zeigen) return zeigen(treffer);
        anzeigen(anfrage, treffer, true, markieren, stelle);
        return Promise.resolve();
      }
      var teil = textteilVon(kandidaten[position]);
      return laden('t' + teil + '.js').then(function () {
        for (; position < kandidaten.length && textteilVon(kandidaten[position]) === teil; position++) {
          var verswoerter = woerter(versLesen(kandidaten[position]).text)
            .map(function (w) { return w.wort; });
          if (phrasen.every(function (b) { return phrasenstellen(verswoerter, b.woerter).length; })) {
            treffer.push(kandidaten[position]);
          }
        }
        if (!gezeigt && treffer.length >= gebraucht) {
          anzeigen(anfrage, treffer, false, markieren, stelle);
          gezeigt = true;
        }
        return schritt();
      });
    }
    return schritt();
  }

  // ---- The address.

  function parameter(name) {
    var teile = location.search.replace(/^\?/, '').split('&');
    for (var i = 0; i < teile.length; i++) {
      var gleich = teile[i].indexOf('=');
      if (gleich < 0 || teile[i].slice(0, gleich) !== name) continue;
      var wert = teile[i].slice(gleich + 1).replace(/\+/g, ' ');
      try {
        return decodeURIComponent(wert);
      } catch (e) {
        // Not UTF-8: a form of a page in another code page, or an address typed by hand.
        return unescape(wert);
      }
    }
    return '';
  }

  function anfrageAusAdresse() {
    return {
      text: parameter('q').trim(),
      bereich: parameter('b'),
      // A page number from the address: anything but a number from 1 on is the first page.
      seite: Math.max(1, parseInt(parameter('s'), 10) || 1),
      // "bibel": in the order of the Bible; otherwise by relevance.
      ordnung: parameter('o') === 'bibel' ? 'bibel' : ''
    };
  }

  var feld, auswahl, ordnung;

  function felderSetzen(anfrage) {
    if (feld) feld.value = anfrage.text;
    if (ordnung) ordnung.checked = anfrage.ordnung === 'bibel';
    if (auswahl) {
      auswahl.value = anfrage.bereich;
      if (auswahl.value !== anfrage.bereich) anfrage.bereich = auswahl.value = '';
    }
  }

  function anfrageAusFeldern() {
    return { text: feld.value.trim(), bereich: auswahl ? auswahl.value : '', seite: 1,
             ordnung: ordnung && ordnung.checked ? 'bibel' : '' };
  }

  // The search of the latest query; results of an earlier one that come later are dropped.
  var laufende = Promise.resolve(), gesucht = '';
  function ausfuehren(anfrage) {
    anfrage.lauf = ++lauf;
    gesucht = adresse(anfrage, anfrage.seite);
    if (!anfrage.text) { melden(Texte.leer, anfrage); laufende = Promise.resolve(); return laufende; }
    laufende = suchen(anfrage).catch(function () { melden(Texte.fehler, anfrage); });
    return laufende;
  }

  // ---- As the reader types: searched after a short pause, the address follows (a new
  // entry in the history after a longer pause, so that Back leads to the query before).

  var Pause = 250, NeuerEintrag = 1500;
  var warten = null, geaendert = 0;

  function abschicken() {
    clearTimeout(warten);
    warten = null;
    var anfrage = anfrageAusFeldern(), neu = adresse(anfrage, 1);
    if (neu === gesucht) return laufende;
    var jetzt = Date.now(), dorthin = anfrage.text ? neu : 'suche.html';
    try {
      if (jetzt - geaendert > NeuerEintrag) history.pushState(null, '', dorthin);
      else history.replaceState(null, '', dorthin);
    } catch (e) {
      // A browser that keeps the address of a page from the disk as it is: the search
      // works all the same.
    }
    geaendert = jetzt;
    return ausfuehren(anfrage);
  }

  function eingabe() {
    clearTimeout(warten);
    warten = setTimeout(abschicken, Pause);
  }

  function start() {
    if (!ziel) return; // not the search page
    ziel.setAttribute('data-bereit', performance.now().toFixed(1));
    feld = document.getElementById('suchwoerter');
    auswahl = document.getElementById('bereich');
    ordnung = document.getElementById('ordnung');
    var anfrage = anfrageAusAdresse();
    felderSetzen(anfrage);
    if (feld) {
      feld.focus();
      feld.setSelectionRange(feld.value.length, feld.value.length);
      feld.addEventListener('input', eingabe);
      if (auswahl) auswahl.addEventListener('change', abschicken);
      if (ordnung) ordnung.addEventListener('change', abschicken);
      var formular = document.getElementById('suchformular');
      // Enter opens the first result (a reference leads to its place).
      if (formular) formular.addEventListener('submit', function (ereignis) {
        ereignis.preventDefault();
        abschicken().then(function () {
          var erster = ziel.querySelector('a');
          if (erster) location.href = erster.href;
        });
      });
      window.addEventListener('popstate', function () {
        var frueher = anfrageAusAdresse();
        felderSetzen(frueher);
        geaendert = 0;
        ausfuehren(frueher);
      });
    }
    if (anfrage.text) melden(Texte.laeuft, null);
    ausfuehren(anfrage);
  }

  // The directory, loaded by the page after this script, has arrived once the page is ready.
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
}());
