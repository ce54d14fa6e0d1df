#pragma once
// The module of the language dictionary: the one dictionary Dico and the
// fragments of the operations' help lines.  Every fragment is the
// dictionary's text for its key (the key itself while the dictionary lacks
// it); texts carry their own blanks, so callers join them directly.
#include <memory>
#include <string>
#include <string_view>

#include "app/Dictionnaire.h"
#include "platform/FileFault.h"

namespace Dictionnaires {

// Created when the application opens, with the French texts; never replaced
// afterwards.
inline std::unique_ptr<Dictionnaire> Dico;

// Dico's text for key; the key itself when there is no dictionary yet.
inline std::string Lookup(std::string_view key) {
  return Dico ? Dico->value(key) : std::string(key);
}

// The message of a save that failed: the text for "ErrorOnSave" and the
// one for what failed (no permission, a full disk, a missing folder).
std::string SaveFailure(FileFault fault);
// The text alone for what failed.
std::string FaultText(FileFault fault);

// The French resource text, read from "Francais.dct" once per run.
std::string Francais();

// The word preceded by a demonstrative: French grammar when the
// configuration's language is French (the word is then not looked up),
// otherwise the texts of "this" and of the word joined by one blank.
std::string This(const std::string& word);

// A help line joined from fragments as the pupil reads it: fragments carry
// their own blanks and some joins add more, so runs of blanks become one,
// the line starts with its first word, and a question mark stands one
// blank after the word it follows.
std::string HelpLine(std::string_view joined);

inline std::string adelier() { return Lookup("adelier"); }
inline std::string aderigidifier() { return Lookup("aderigidifier"); }
inline std::string aform() { return Lookup("aform"); }
inline std::string agroup() { return Lookup("agroup"); }
inline std::string alier() { return Lookup("alier"); }
inline std::string anarc() { return Lookup("anarc"); }
inline std::string anaxis() { return Lookup("anaxis"); }
inline std::string anothercutpoint() { return Lookup("anothercutpoint"); }
inline std::string anotherpoint() { return Lookup("anotherpoint"); }
inline std::string apoint() { return Lookup("apoint"); }
inline std::string aquad() { return Lookup("aquad"); }
inline std::string arendretransparenteouopaque() { return Lookup("arendretransparenteouopaque"); }
inline std::string arigidifier() { return Lookup("arigidifier"); }
inline std::string asegment() { return Lookup("asegment"); }
inline std::string asegmentoraline() { return Lookup("asegmentoraline"); }
inline std::string asideofpoly() { return Lookup("asideofpoly"); }
inline std::string asupprimer() { return Lookup("asupprimer"); }
inline std::string atransformation() { return Lookup("atransformation"); }
inline std::string atrapezoid() { return Lookup("atrapezoid"); }
inline std::string choose() { return Lookup("Choose"); }
inline std::string click() { return Lookup("click"); }
inline std::string derigidifier() { return Lookup("derigidifier"); }
inline std::string drag() { return Lookup("drag"); }
inline std::string identify() { return Lookup("Identify"); }
inline std::string imageof() { return Lookup("imageof") + " "; }
inline std::string inter() { return Lookup("inter"); }
inline std::string lecentre() { return Lookup("lecentre"); }
inline std::string letslide() { return Lookup("letslide"); }
inline std::string letturn() { return Lookup("letturn"); }
inline std::string letzoom() { return Lookup("letzoom"); }
inline std::string montreroucacher() { return Lookup("montreroucacher"); }
inline std::string only4() { return Lookup("only4"); }
inline std::string ontheline() { return Lookup("ontheline"); }
inline std::string orahalfline() { return Lookup("orahalfline"); }
inline std::string orfourpoints() { return Lookup("orfourpoints"); }
inline std::string oroneofitsendpoints() { return Lookup("oroneofitsendpoints"); }
inline std::string ou() { return Lookup("ou"); }
inline std::string pour() { return Lookup("pour"); }
inline std::string puis() { return Lookup("then"); }
inline std::string put() { return Lookup("put"); }
inline std::string rigidifier() { return Lookup("rigidifier"); }
inline std::string selectionner() { return Lookup("select"); }
inline std::string thefile() { return Lookup("thefile"); }
inline std::string thefirstcutpoint() { return Lookup("thefirstcutpoint"); }
inline std::string thendrag() { return Lookup("thendrag"); }
inline std::string theotherendpoint() { return Lookup("theotherendpoint"); }
inline std::string thepoint() { return Lookup("thepoint"); }
inline std::string thesetwopoints() { return Lookup("thesetwopoints"); }
inline std::string thisarc() { return Lookup("thisarc"); }
inline std::string thisdisplacement() { return Lookup("thisdisplacement"); }
inline std::string Thisform() { return Lookup("thisform"); }
inline std::string thishalfturn() { return Lookup("thishalfturn"); }
inline std::string thishomothety() { return Lookup("thishomothety"); }
inline std::string thispoint() { return Lookup("thispoint"); }
inline std::string thisquarterleft() { return Lookup("thisquarterleft"); }
inline std::string thisquarterright() { return Lookup("thisquarterright"); }
inline std::string thisrotation() { return Lookup("thisrotation"); }
inline std::string thissegment() { return Lookup("thissegment"); }
inline std::string thissideofpoly() { return Lookup("thissideofpoly"); }
inline std::string thissimilarity() { return Lookup("thissimilarity"); }
inline std::string thisstretch() { return Lookup("thisstretch"); }
inline std::string thissymmetry() { return Lookup("thissymmetry"); }
inline std::string thistranslation() { return Lookup("thistranslation"); }
inline std::string tocut() { return Lookup("tocut"); }
inline std::string toomanyfamilies() { return Lookup("toomanyfamilies"); }
inline std::string toputatbackground() { return Lookup("toputatbackground"); }
inline std::string toputatforeground() { return Lookup("toputatforeground"); }
inline std::string unselect() { return Lookup("unselect"); }
inline std::string wait() { return Lookup("wait"); }

}  // namespace Dictionnaires
