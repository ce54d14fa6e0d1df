/*
 * Gives each kind of operation a distinct signed number, which the operation puts into its OpId,
 * as Pointer does in Constructor() and Ouvrir in its C++ constructors. Since records hold these
 * numbers, changing or reusing one would make stored entries belong to a different operation. The
 * sequence has holes, such as 2, 8, 9 and 27, so a constant's value cannot be told from its place
 * in the list.
 */
#pragma once
// The history codes of the operations, as the history records hold them.
#include <cstdint>

namespace OperationCode {
inline constexpr std::int64_t Ouvrir = -1;
// Operation starts OpId at 0 too, so an operation that sets no code carries this one.
inline constexpr std::int64_t FreePoint = 0;
inline constexpr std::int64_t ParaPerp = 1;
inline constexpr std::int64_t Lier = 3;
inline constexpr std::int64_t Selectionner = 4;
inline constexpr std::int64_t Copier = 5;
inline constexpr std::int64_t Coller = 6;
inline constexpr std::int64_t Delete = 7;
inline constexpr std::int64_t Delier = 10;
inline constexpr std::int64_t ChangePosition = 11;
inline constexpr std::int64_t ColorChange = 12;
inline constexpr std::int64_t Epaisseur = 13;
inline constexpr std::int64_t GCConstruction = 14;
inline constexpr std::int64_t Hide = 15;
inline constexpr std::int64_t Retourner = 16;
inline constexpr std::int64_t TransfoConstruction = 17;
inline constexpr std::int64_t TransparencyChange = 18;
inline constexpr std::int64_t Duplicate = 19;
inline constexpr std::int64_t Glisser = 20;
inline constexpr std::int64_t Modifier = 21;
inline constexpr std::int64_t Redimensionner = 22;
inline constexpr std::int64_t Tourner = 23;
inline constexpr std::int64_t AppliquerTsf = 24;
inline constexpr std::int64_t Decouper = 25;
inline constexpr std::int64_t Division = 26;
inline constexpr std::int64_t Prolonger = 28;
inline constexpr std::int64_t CreateGrid = 29;
inline constexpr std::int64_t Rigidifier = 30;
inline constexpr std::int64_t Identifier = 35;
inline constexpr std::int64_t Tracer = 36;
inline constexpr std::int64_t FixPConstruction = 37;
inline constexpr std::int64_t Pointer = 38;
inline constexpr std::int64_t Flecher = 39;
inline constexpr std::int64_t Conditionner = 40;
inline constexpr std::int64_t Unit = 41;
inline constexpr std::int64_t MacroStep = 43;
inline constexpr std::int64_t HideTsf = 44;
inline constexpr std::int64_t Intersec = 45;
inline constexpr std::int64_t PointSur = 46;
}  // namespace OperationCode
