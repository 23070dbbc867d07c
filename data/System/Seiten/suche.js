// The search page of a site made by Verskontor ("suche.html"). Copied into the site's
// folder "suche/" beside the index files, which it loads with <script> elements: a page
// opened from file:// may not fetch files, but it may run scripts that lie beside it.
// Every index file is one call of a function of the global Suchindex (see
// src/generate/suchindex.h for their content).
//
// Everything the page shows comes from its address: suche.html?q=WORDS&b=PART&s=PAGE,
// PART being "" (everything), "at", "nt" or a book number. Texts of the Bible and the
// query are shown as text only (textContent, text nodes), never as markup.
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
    weiterTitel: 'Zu den nächsten Treffern'
  };
  var JeSeite = 50;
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

  var index = { verzeichnis: null, woerter: {}, texte: {} };
  window.Suchindex = {
    verzeichnis: function (v) { index.verzeichnis = v; },
    woerter: function (n, liste) { index.woerter[n] = liste; },
    texte: function (n, liste) { index.texte[n] = liste; },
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

  function verseLesen(kodiert) {
    var verse = [], wert = 0, vers = -1;
    for (var i = 0; i < kodiert.length; i++) {
      var ziffer = Ziffern[kodiert[i]];
      if (ziffer >= 32) {
        wert = wert * 32 + ziffer - 32;
      } else {
        vers += wert * 32 + ziffer + 1;
        verse.push(vers);
        wert = 0;
      }
    }
    return verse;
  }

  // The verses of a word, or of every word beginning with it, ascending.
  function verseVon(wort, praefix) {
    var treffer = new Uint8Array(index.verzeichnis.verse), gefunden = false;
    wortteile(wort, praefix).forEach(function (n) {
      var liste = index.woerter[n];
      for (var i = 0; i < liste.length; i += 2) {
        if (liste[i] === wort || (praefix && liste[i].startsWith(wort))) {
          verseLesen(liste[i + 1]).forEach(function (v) { treffer[v] = 1; });
          gefunden = true;
        }
      }
    });
    var verse = [];
    if (gefunden) for (var v = 0; v < treffer.length; v++) if (treffer[v]) verse.push(v);
    return verse;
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
        if (liste.length) begriffe.push({ woerter: liste, phrase: liste.length > 1 });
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

  function melden(text) {
    ziel.textContent = '';
    ziel.appendChild(absatz(text));
  }

  function adresse(anfrage, seite) {
    var teile = ['q=' + encodeURIComponent(anfrage.text)];
    if (anfrage.bereich) teile.push('b=' + encodeURIComponent(anfrage.bereich));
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

  function anzeigen(anfrage, treffer, fertig, markieren) {
    var anzahl = treffer.length;
    var seiten = Math.max(1, Math.ceil(anzahl / JeSeite));
    var seite = Math.min(anfrage.seite, seiten);
    var von = (seite - 1) * JeSeite, bis = Math.min(von + JeSeite, anzahl);
    ziel.textContent = '';

    var kopf = anzahl === 0 ? Texte.keine : anzahl === 1 ? Texte.einer : anzahl + Texte.viele;
    if (!fertig) kopf = Texte.bisher + anzahl + Texte.viele;
    kopf += Texte.fuer + '„' + anfrage.text + '“' + bereichsname(anfrage.bereich);
    if (!fertig) kopf += Texte.weiterGesucht;
    else kopf += anzahl > JeSeite ? ' – ' + Texte.anzeige + (von + 1) + Texte.bis + bis : '';
    ziel.appendChild(absatz(kopf));

    for (var i = von; i < bis; i++) {
      var vers = versLesen(treffer[i]);
      var p = absatz('');
      var verweis = document.createElement('a');
      verweis.href = vers.buch[2] + vers.kapitel + '.html' +
        (vers.anker ? '#' + encodeURIComponent(vers.anker) : '');
      verweis.textContent = vers.buch[1] + ' ' + vers.kapitel + (vers.nummern ? ',' + vers.nummern : '');
      p.appendChild(verweis);
      p.appendChild(document.createElement('br'));
      // The verse in the text's language and direction, where the page names them.
      var versText = versMitTreffern(vers.text, markieren);
      if (ziel.dataset.sprache) {
        var sprache = document.createElement('span');
        sprache.lang = ziel.dataset.sprache;
        sprache.appendChild(versText);
        versText = sprache;
      }
      if (ziel.dataset.richtung) p.dir = ziel.dataset.richtung;
      p.appendChild(versText);
      ziel.appendChild(p);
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
    var begriffe = anfrageLesen(anfrage.text);
    if (!begriffe.length) { melden(Texte.keinWort); return Promise.resolve(); }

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
          if (w === b.woerter[0] || (b.praefix && w.startsWith(b.woerter[0]))) fett[i] = true;
        });
      });
      return fett;
    }

    // The page loads the directory right after this script; loaded here only if it failed.
    var verzeichnis = index.verzeichnis ? Promise.resolve() : laden('index.js');
    return verzeichnis.then(function () {
      var teile = {};
      begriffe.forEach(function (b) {
        b.woerter.forEach(function (w) {
          wortteile(w, b.praefix).forEach(function (n) { teile[n] = true; });
        });
      });
      return Promise.all(Object.keys(teile).map(function (n) { return laden('w' + n + '.js'); }));
    }).then(function () {
      var grenzen = bereichsgrenzen(anfrage.bereich), kandidaten = null;
      begriffe.forEach(function (b) {
        b.woerter.forEach(function (w) {
          var verse = verseVon(w, b.praefix);
          kandidaten = kandidaten === null ? verse : schnitt(kandidaten, verse);
        });
      });
      kandidaten = kandidaten.filter(function (v) { return v >= grenzen[0] && v < grenzen[1]; });

      var phrasen = begriffe.filter(function (b) { return b.phrase; });
      if (!phrasen.length) {
        // A page beyond the last shows the last one.
        anfrage.seite = Math.min(anfrage.seite, Math.max(1, Math.ceil(kandidaten.length / JeSeite)));
        var gezeigt = (anfrage.seite - 1) * JeSeite;
        return texteLaden(kandidaten.slice(gezeigt, gezeigt + JeSeite)).then(function () {
          anzeigen(anfrage, kandidaten, true, markieren);
        });
      }
      return phrasenPruefen(anfrage, kandidaten, phrasen, markieren);
    });
  }

  // Candidates hold every word of a phrase; whether they stand in order only their text
  // tells. The texts are read part by part in canon order; the page shows as soon as its
  // verses are known, and again with the number of hits at the end.
  function phrasenPruefen(anfrage, kandidaten, phrasen, markieren) {
    var treffer = [], position = 0, gebraucht = anfrage.seite * JeSeite, gezeigt = false;
    function schritt() {
      if (position >= kandidaten.length) {
        anzeigen(anfrage, treffer, true, markieren);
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
          anzeigen(anfrage, treffer, false, markieren);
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

  function start() {
    if (!ziel) return; // not the search page
    ziel.setAttribute('data-bereit', performance.now().toFixed(1));
    var anfrage = {
      text: parameter('q').trim(),
      bereich: parameter('b'),
      // A page number from the address: anything but a number from 1 on is the first page.
      seite: Math.max(1, parseInt(parameter('s'), 10) || 1)
    };
    var feld = document.getElementById('suchwoerter'), auswahl = document.getElementById('bereich');
    if (feld) feld.value = anfrage.text;
    if (auswahl) {
      auswahl.value = anfrage.bereich;
      if (auswahl.value !== anfrage.bereich) anfrage.bereich = auswahl.value = '';
    }
    if (!anfrage.text) { melden(Texte.leer); return; }
    melden(Texte.laeuft);
    suchen(anfrage).catch(function () { melden(Texte.fehler); });
  }

  // The directory, loaded by the page after this script, has arrived once the page is ready.
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
}());
