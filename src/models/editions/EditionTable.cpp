/*
 * Keeps what sets the editions apart as constant data, one row each, and finds the row that
 * belongs to an edition code. Rows are filled by position: swapping two neighbouring texts or
 * flags still compiles and silently gives the edition other settings, and a new column needs its
 * value at the same place in each row. The last column names its members, so {} leaves the
 * behaviour defaults. The array size is fixed at 51: a further row without a larger size does not
 * compile, and a size too large leaves blank rows at the end.
 */
#include "models/editions/EditionTable.h"

namespace models {

// In the factory's test order. Columns: class, code, second code, languages,
// LCIDs, four-model second list, version, caption mode, caption from language
// text, display name, about panel, logo, company info, about button, about name,
// title, debug remarks, own GetModelList, test-mode models, clear logo on
// error, compact main window, what the program does differently (EditionBehaviour).
// clang-format off
const std::array<EditionRow, 51> kEditionRows = {{
    {"TNorvoNorvo", "Norvo_Norvo", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", true, "V1.0.0.75", 0, false, "", 1, "qelt.png", true, true, "Norvo Utility For Label", "Printer Utility", DebugRemarks::All, true, false, false, false, {}},
    {"TNorvoLursk", "Norvo_Lursk", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", true, "V1.0.0.0", 0, false, "", 1, "qelt.png", true, true, "Lursk Utility For Label", "Printer Utility", DebugRemarks::AllPlusFr, true, false, false, false, {}},
    {"TNorvoVolpik", "Norvo_Volpik", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.1", 0, false, "", 1, "qelt.png", true, true, "Norvo Utility For Label", "Printer Utility", DebugRemarks::AllPlusJpFr, true, false, false, false, {.hideSpaceLabels = true}},
    {"TNorvoFactoryIsNNorvo", "Norvo_FactoryIsN_Norvo", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.1", 0, false, "", 1, "qelt.png", true, true, "Norvo Utility For Label", "Printer Utility", DebugRemarks::AllPlusJpFr, true, false, false, false, {}},
    {"TNorvoZolvane", "Norvo_Zolvane", "", "CN,TW,EN,ES,RU,PL,PT", "2052,1028,1033,1034,1049,1045,1046", true, "V1.0.0.33", 1, false, "", 1, "qelt.png", true, true, "Qelt Utility Fsor Label", "Printer Utility", DebugRemarks::RuPl, true, true, false, false, {}},
    {"TNorvoHushkar", "Norvo_Hushkar", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", true, "V1.0.0.0", 0, false, "", 1, "qelt.png", true, true, "Hushkar Utility For Label", "Printer Utility", DebugRemarks::AllPlusFr, true, true, false, false, {.fixedDfuPacketSize = true}},
    {"TNorvoOskven", "Norvo_Oskven", "", "CN,EN,RU", "2052,1033,1049", true, "V1.0.0.5", 1, false, "", 1, "qelt.png", false, false, "Oskven Utility For Label", "Oskven Utility", DebugRemarks::RuOnly, true, false, false, false, {.loadMethodNoteOutsideTool = true}},
    {"TNorvoSovant", "Norvo_Sovant", "", "CN,EN,RU", "2052,1033,1049", true, "V1.0.0.5", 1, false, "", 0, "qelt.png", true, true, "Sovant Utility For Label", "Sovant Utility", DebugRemarks::RuOnly, true, false, false, false, {}},
    {"TNorvoQelt", "Norvo_Qelt", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.5", 0, false, "", 0, "qelt.png", true, true, "Qelt Utility For Label", "Printer Utility", DebugRemarks::RuOnly, true, false, false, false, {}},
    {"TNorvoQelt_Mivrane", "Norvo_Qelt_Mivrane", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.2", 0, false, "", 0, "qelt.png", true, true, "Qelt Utility For Label", "Printer Utility", DebugRemarks::RuOnly, true, false, false, false, {}},
    {"TNorvoLudrav", "Norvo_ludrav", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", false, "V1.0.0.4", 1, false, "Ludrav", 0, "qelt.png", true, true, "Qelt Utility For Label", "Printer Utility", DebugRemarks::EsRu, true, false, false, false, {}},
    {"TNorvoProject01", "Norvo_PROJECT", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.0", 2, false, "", 1, "qelt.png", true, true, "Norvo Utility For Label", "Printer Utility", DebugRemarks::All, false, false, false, false, {}},
    {"TNorvoAsvel", "Norvo_ASVEL", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.3", 1, false, "ASVEL INDUSTRIAL", 0, "LGPic.png", false, false, "Norvo Utility For Label", "Printer Utility", DebugRemarks::All, true, false, true, false, {}},
    {"TNorvoFanvik", "Norvo_Fanvik", "Norvo_Pexlor", "CN,TW,EN,ES", "", true, "V1.0.0.1", 1, false, "FANVIK", 0, "qelt.png", true, true, "Norvo Utility", "Printer Utility", DebugRemarks::AllPlusJpFrRu, true, false, false, true, {.compactTitleWithoutName = true}},
    {"TNorvoCrendo", "Norvo_Crendo", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.1", 1, false, "Crendo", 0, "qelt.png", true, true, "Norvo Utility For Label", "Printer Utility", DebugRemarks::All, false, false, false, false, {}},
    {"TNorvoWembo", "Norvo_WEMBO", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.8", 1, false, "WEMBO", 1, "LGPic.png", false, false, "Norvo Utility For Label", "Printer Utility", DebugRemarks::AllPlusJpFr, false, false, false, false, {}},
    {"TNorvoVantrel", "Norvo_Vantrel", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.6", 1, false, "VANTREL", 0, "LGPic.png", true, true, "VANTREL Utility For Label", "Printer Utility", DebugRemarks::AllPlusJpFr, false, false, false, false, {}},
    {"TNorvoImage", "Norvo_Image", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.1", 1, false, "Image", 0, "ImagePic.png", true, true, "Image Utility For Label", "Printer Utility", DebugRemarks::AllPlusJpFr, false, false, false, false, {}},
    {"TNorvoGossenNeutral", "Norvo_GOSSEN_Neutral", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.5", 1, true, "", 0, "ImagePic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::AllPlusJpFr, false, false, false, false, {}},
    {"TNorvoTerrulo", "Norvo_TERRULO", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.4", 1, true, "TERRULO", 0, "ImagePic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::AllPlusJpFr, false, false, false, false, {}},
    {"TNorvoCludo", "Norvo_Cludo", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.3", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoMarvent", "Norvo_Marvent", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", false, false, "Marvent Utility", "Marvent Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoPelvin", "Norvo_Pelvin", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.0", 0, false, "", 0, "LGPic.png", false, false, "Pelvin Utility", "Pelvin Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoYaru", "Norvo_Yaru", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", false, false, "Yaru Utility", "Yaru Utility", DebugRemarks::None, false, false, false, false, {.printerTaskLock = true}},
    {"TNorvoWendal", "Norvo_Wendal", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.5", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.altWindowIcon = true}},
    {"TNorvoTamvaro", "Norvo_Tamvaro", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoNeutralPrinter", "Norvo_Neutral_OfPrinter", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", true, "V1.0.0.0", 1, true, "", 0, "ImagePic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::AllPlusJpFr, false, false, false, false, {}},
    {"TNorvoPirvex", "Norvo_Pirvex", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", false, "V1.0.0.0", 0, false, "", 0, "qelt.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::RuOnly, false, false, false, false, {}},
    {"TNorvoYalmo", "Norvo_Yalmo", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", false, "V1.0.0.1", 0, false, "", 0, "qelt.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::RuOnly, false, false, false, false, {}},
    {"TNorvoOstrel", "Norvo_Ostrel", "", "CN,TW,EN,ES,RU", "2052,1028,1033,1034,1049", false, "V1.0.0.0", 0, false, "", 0, "qelt.png", true, true, "Printer Utility", "Utility Tool for Ostrel", DebugRemarks::RuOnly, false, false, false, false, {}},
    {"TNorvoBelvost", "Norvo_Belvost", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.3", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Utility Tool for Belvost", DebugRemarks::RuOnly, false, false, false, false, {.ownCaptionsLcid = "1041"}},
    {"TNorvoQuorra", "Norvo_Quorra", "", "PT,EN", "1046,1033", false, "V1.0.0.22", 0, false, "", 0, "qelt.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.fixedTearOffRange = true}},
    {"TNorvoDarvik", "Norvo_Darvik", "", "CN,EN", "2052,1033", false, "V1.0.0.4", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.skipFirstPortRestore = true}},
    {"TNorvoKadrel", "Norvo_Kadrel", "", "CN,EN", "2052,1033", false, "V1.0.0.0", 0, false, "", 0, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.skipFirstPortRestore = true}},
    {"TNorvoKadrelS", "Norvo_KadrelS", "", "CN,EN", "2052,1033", false, "V1.0.0.0", 0, false, "", 0, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.skipFirstPortRestore = true}},
    {"TNorvoCommon", "Norvo_Common", "", "CN,EN", "2052,1033", false, "V1.0.0.2", 0, false, "", 0, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoNemrak", "Norvo_Nemrak", "", "CN,EN", "2052,1033", false, "V1.0.0.4", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.skipFirstPortRestore = true}},
    {"TNorvoNemrakS", "Norvo_NemrakS", "", "CN,EN,RU", "2052,1033,1049", false, "V1.0.0.4", 0, false, "", 1, "LGPic.png", false, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.skipFirstPortRestore = true}},
    {"TNorvoDrossa", "Norvo_Drossa", "", "CN,PT,EN", "2052,1046,1033", false, "V1.0.0.1", 0, false, "", 0, "LGPic.png", true, true, "Drossa Utility", "Drossa Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoGrelmont", "Norvo_Grelmont", "", "CN,EN", "2052,1033", false, "V1.0.0.0", 0, false, "", 1, "qelt.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoHavlen", "Norvo_Havlen", "", "CN,KO,EN", "2052,1042,1033", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoUlvaro", "Norvo_Ulvaro", "", "CN,EN", "2052,1033", false, "V1.0.0.2", 0, false, "", 0, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoTessik", "Norvo_Tessik", "", "CN,EN,TW,RU", "2052,1033,1028,1049", false, "V1.0.0.3", 0, false, "", 0, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoDarvikS", "Norvo_DarvikS", "", "CN,EN", "2052,1033", false, "V1.0.0.3", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {.skipFirstPortRestore = true}},
    {"TNorvoKimbra", "Norvo_Kimbra", "", "CN,EN,RU", "2052,1033,1049", false, "V1.0.0.1", 0, false, "", 0, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoJorvane", "Norvo_Jorvane", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.2", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoQorv", "Norvo_Qorv", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoFolmane", "Norvo_Folmane", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoBrisel", "Norvo_Brisel", "", "CN,TW,EN,ES,RU,JP", "2052,1028,1033,1034,1049,1041", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", true, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoZinto", "Norvo_Zinto", "", "CN,EN,ES,FR,PL", "2052,1033,1034,1036,1045", false, "V1.0.0.0", 0, false, "", 1, "LGPic.png", false, false, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
    {"TNorvoFrelta", "Norvo_Frelta", "", "CN,EN", "2052,1033", false, "V1.0.0.1", 0, false, "", 1, "LGPic.png", true, true, "Printer Utility", "Printer Utility", DebugRemarks::None, false, false, false, false, {}},
}};
// clang-format on

const EditionRow* FindEditionRow(std::string_view code) {
  // Goes through the rows in order and answers the first whose main or second code equals the
  // given one exactly, with case: a code ending in "_project" does not find the row ending in
  // "_PROJECT". The test for an empty second code is needed because nearly all rows have none;
  // without it an empty code would match the very first row. The main codes are all different, so
  // order does not affect the result now, but a repeated code would hide the later row. The
  // pointer leads into the constant table, stays valid for the run and must not be deleted.
  for (const EditionRow& row : kEditionRows)
    if (row.code == code || (!row.altCode.empty() && row.altCode == code)) return &row;
  // An unknown code, the empty one included, gives null and no substitute row, so a caller has to
  // test the result before using it.
  return nullptr;
}

}  // namespace models
