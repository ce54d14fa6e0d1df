#!/usr/bin/env python3
"""Writes src/app/GlobalsMetrics.cpp, the character metrics that label boxes
are sized from: advance widths of the bold italic Times face, taken from the
AFM file of its metric-compatible URW face (Debian fonts-urw-base35), with
the heights above and the depths below the baseline that labels use.

Usage: scripts/label-metrics.py [AFM file] [output file]
The table is kept in the tree, so that building needs no font."""

import os
import sys

AFM = "/usr/share/fonts/type1/urw-base35/NimbusRoman-BoldItalic.afm"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "app", "GlobalsMetrics.cpp")

# Codes 130 to 255 that have an entry, by glyph name; the codes follow
# Windows-1252 (Latin-1 from 160 on).  The soft hyphen has the hyphen's width.
HIGH_NAMES = {
    130: "quotesinglbase", 131: "florin", 132: "quotedblbase", 133: "ellipsis", 134: "dagger",
    135: "daggerdbl", 136: "circumflex", 137: "perthousand", 138: "Scaron", 139: "guilsinglleft",
    140: "OE", 147: "quotedblleft", 148: "quotedblright", 149: "bullet", 150: "endash",
    151: "emdash", 152: "tilde", 153: "trademark", 154: "scaron", 155: "guilsinglright",
    156: "oe", 159: "Ydieresis",
}
LATIN1 = ("exclamdown cent sterling currency yen brokenbar section dieresis copyright ordfeminine "
          "guillemotleft logicalnot hyphen registered macron degree plusminus twosuperior "
          "threesuperior acute mu paragraph periodcentered cedilla onesuperior ordmasculine "
          "guillemotright onequarter onehalf threequarters questiondown Agrave Aacute Acircumflex "
          "Atilde Adieresis Aring AE Ccedilla Egrave Eacute Ecircumflex Edieresis Igrave Iacute "
          "Icircumflex Idieresis Eth Ntilde Ograve Oacute Ocircumflex Otilde Odieresis multiply "
          "Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn germandbls agrave aacute "
          "acircumflex atilde adieresis aring ae ccedilla egrave eacute ecircumflex edieresis "
          "igrave iacute icircumflex idieresis eth ntilde ograve oacute ocircumflex otilde "
          "odieresis divide oslash ugrave uacute ucircumflex udieresis yacute thorn ydieresis").split()
for i, name in enumerate(LATIN1):
    HIGH_NAMES[161 + i] = name

SOFT_HYPHEN = "\u00ad"

# Heights and depths, in units of the font size; None: the entry gives none.
HEIGHTS_LOW = [
    (None, " _"),
    (0.134, ",."),
    (0.275, "-"),
    (0.333, "~"),
    (0.407, "="),
    (0.455, ":;acegmnopqrsuvwxyz"),
    (0.503, "+<>"),
    (0.608, "t"),
    (0.669, "!&0123456789?ABDEFHIJKLMNPRTUVWXYZ[]^ij"),
    (0.696, "\"#%'()*/CGOQS\\`bdfhkl{}|@"),
    (0.731, "$"),
]
DEPTHS_LOW = [
    (None, " \"#'*+-1247=ABDEFHIKLPRTXYZ^`r~"),
    (0.011, "!%.03589:<>?Mabcdehiklmnostuvwx"),
    (0.017, "&/6CGNOSUVW\\|@"),
    (0.078, "z"),
    (0.099, "$J"),
    (0.122, "_"),
    (0.157, "[]"),
    (0.176, "()"),
    (0.184, ",;{}"),
    (0.202, "fgpqy"),
    (0.207, "j"),
    (0.208, "Q"),
]
HEIGHTS_HIGH = [
    (0.0245, "¸"),
    (0.1345, "‚„…"),
    (0.283, "–—" + SOFT_HYPHEN),
    (0.407, "‹›«¬·»"),
    (0.4555, "œµæç"),
    (0.5075, "•¡±¿×"),
    (0.5475, "÷ø"),
    (0.585, "¢¤"),
    (0.639, "˜¨¯ãäëïñõöüÿ"),
    (0.688, "ƒ†‡ˆ‰Œ“”™š£¥¦§ª®°²³´¶¹º¼½¾ÆÇÐÞßàáâèéêìíîðòóôùúûýþ©"),
    (0.7465, "Øå"),
    (0.8795, "ŠŸÂÃÄÊËÎÏÑÔÕÖÛÜ"),
    (0.9125, "ÀÁÅÈÉÌÍÒÓÙÚÝ"),
]
DEPTHS_HIGH = [
    (-0.3985, "ª°º"),
    (-0.369, "“”"),
    (-0.2615, "™²³·¹"),
    (-0.172, "•–—"),
    (-0.1075, "¬"),
    (-0.025, "‹›¤«»×"),
    (None, "ˆ˜Ÿ¥¨¯±´ÀÁÂÃÄÅÆÈÉÊËÌÍÎÏÐÝÞ" + SOFT_HYPHEN),
    (0.0185, "…‰ŠŒšœ£¦®¼½¾ÑÒÓÔÕÖÙÚÛÜàáâãäåæèéêëìíîïðñòóôõö÷ùúûü©"),
    (0.131, "‡¢§Øø"),
    (0.152, "ƒ†"),
    (0.183, "‚„¶"),
    (0.209, "¡µ¸¿Çßçýþÿ"),
]


def code(ch):
    return ch.encode("cp1252")[0] if ord(ch) > 127 else ord(ch)


def table(groups, codes, what):
    out = {}
    for value, chars in groups:
        for ch in chars:
            c = code(ch)
            if c not in codes:
                sys.exit(f"{what}: {ch!r} ({c}) has no entry")
            if c in out:
                sys.exit(f"{what}: {ch!r} ({c}) given twice")
            out[c] = value
    return out


def read_widths(path):
    by_code, by_name = {}, {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("C "):
                continue
            fields = dict(part.strip().split(" ", 1) for part in line.split(";") if part.strip())
            c = int(fields["C"])
            w = int(fields["WX"])
            name = fields["N"]
            by_name[name] = w
            if 32 <= c <= 126:
                by_code[c] = w
    return by_code, by_name


def main():
    afm = sys.argv[1] if len(sys.argv) > 1 else AFM
    out = sys.argv[2] if len(sys.argv) > 2 else OUT
    by_code, by_name = read_widths(afm)
    widths = {}
    for c in range(32, 127):
        widths[c] = by_code[c]
    for c, name in HIGH_NAMES.items():
        widths[c] = by_name[name]
    codes = set(widths)
    assert len(codes) == 212, len(codes)
    low = set(range(32, 127))
    heights = table(HEIGHTS_LOW, low, "heights") | table(HEIGHTS_HIGH, codes - low, "heights")
    depths = table(DEPTHS_LOW, low, "depths") | table(DEPTHS_HIGH, codes - low, "depths")
    for c in low:
        if c not in heights or c not in depths:
            sys.exit(f"code {c} lacks a height or a depth")

    def num(v):
        return "0" if v is None else repr(float(v))

    rows = []
    for c in range(256):
        if c not in widths:
            rows.append("    {0, 0, 0, 0},")
            continue
        h, d = heights.get(c), depths.get(c)
        given = 1 | (2 if h is not None else 0) | (4 if d is not None else 0)
        rows.append(f"    {{{given}, {widths[c] / 1000!r}, {num(h)}, {num(d)}}},  // {c}")

    text = """// Written by scripts/label-metrics.py from the AFM file of the bold italic
// Times face's metric-compatible URW face; do not edit.
#include <cstdint>

#include "app/Globals.h"

namespace {

struct Metrics {
  // 1 width, 2 height, 4 depth: what the entry gives.
  unsigned char given;
  double w, h, d;
};

const Metrics kTable[256] = {
""" + "\n".join(rows) + """
};

}  // namespace

void Globals::TMBI(std::int64_t c, double& w, double& h, double& d) {
  if (c < 0 || c > 255) return;
  const Metrics& m = kTable[c];
  if (m.given & 1) w = m.w;
  if (m.given & 2) h = m.h;
  if (m.given & 4) d = m.d;
}
"""
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
