// The help texts of zpk: one a command, and the general one.
#include <cstring>

#include "ZpkOptions.h"

namespace zpk {
namespace {

// Pairs a command's name with its help text. Both fields point at string literals with static
// storage, so the table owns no memory and the pointers stay valid for the life of the program.
struct CommandHelp {
    // HelpText compares this by content against the command word. It must be spelled exactly as
    // the command is typed: lower case, no leading dashes.
    const char* name;
    // Starts with a usage line, then a description, then one indented line per option. HelpText
    // returns it unchanged, so the text already ends with its newline.
    const char* text;
};

// Holds one entry for each of the eight commands that kCommands in ZpkOptions.cpp accepts, under
// the same names. A command added there without an entry here still parses, but its help falls
// back to the general text. Each text's option list should agree with what TakesTheOptions lets
// that command take, for example --threads on verify only with --all and --expect only without it,
// because the parser refuses any other option with an error. The order of entries does not affect
// lookup. If two entries shared a name, the first would win.
const CommandHelp kHelp[] = {
    {"list",
     "usage: zpk list PACK [--json]\n"
     "\n"
     "Prints one member of PACK a line: its name (\"\\\" between folders), its uncompressed\n"
     "size and its compressed size, separated by tabs. Names are shown in the terminal's\n"
     "encoding; control characters, and characters the terminal's encoding cannot show, are\n"
     "written as \\xNN (the byte in Windows-1252).\n"
     "\n"
     "  --json        one JSON object a member: name, size, compressedSize\n"},
    {"info",
     "usage: zpk info PACK [--json]\n"
     "\n"
     "Prints the member count of PACK, its creation time (the raw value and the UTC date and\n"
     "time), its checksum's low half (unsigned) and high half (signed) as the catalog prints\n"
     "them, and its trailer offset.\n"
     "\n"
     "  --json        the same as one JSON object\n"},
    {"pack",
     "usage: zpk pack FOLDER PACK [--zlib] [--time T] [--threads N] [--timings]\n"
     "\n"
     "Packs every file below FOLDER into PACK, as Brisko's \"Create ZPK file\" does: each\n"
     "folder's entries in byte order of their names, names beginning with \".\" left out. File\n"
     "names are stored in the game's code page, Windows-1252; a name it cannot hold is\n"
     "refused. An old PACK is replaced only when the new one is complete. The same folder\n"
     "packed with the same creation time gives the same pack, byte for byte.\n"
     "\n"
     "  --zlib        compress as zlib's compress2 at level 9 does (slower; by default the\n"
     "                members are made with libdeflate, in the same format, no larger)\n"
     "  --time T      the creation time, which seeds the checksum: the count of\n"
     "                100-nanosecond intervals since 1601 that packs store, or an ISO 8601\n"
     "                UTC time such as 2024-05-01T12:00:00Z (default: SOURCE_DATE_EPOCH,\n"
     "                seconds since 1970, when it is set; else now)\n"
     "  --threads N   compress on N threads (default: one per core)\n"
     "  --timings     print where the time went\n"},
    {"extract",
     "usage: zpk extract PACK FOLDER [--replace] [--threads N]\n"
     "\n"
     "Writes every member of PACK into FOLDER under its relative path (names in UTF-8) and\n"
     "checks the tables written against the pack's checksum; prints \"Checksum failed.\" and\n"
     "exits with 1 when they do not match. FOLDER must be missing or empty, unless --replace is\n"
     "given: then everything in it is deleted first. FOLDER is never a symbolic link, the root\n"
     "folder or a folder holding PACK. A pack whose member names would write outside FOLDER is\n"
     "refused as a whole, and FOLDER is left as it was. A member without data (its compression\n"
     "failed when the pack was written) is named and left out, every other member is written,\n"
     "and the command fails at the end; any other failure removes what was written.\n"
     "\n"
     "  --replace     empty FOLDER first\n"
     "  --threads N   extract on N threads (default: one per core)\n"},
    {"verify",
     "usage: zpk verify PACK [--expect LOW HIGH | --catalog FILE] [--checksum-only] [--json]\n"
     "       zpk verify --all [ROOT] [--catalog FILE] [--checksum-only] [--json] [--threads N]\n"
     "\n"
     "Checks that every member of PACK inflates to its recorded size and that the pack is laid\n"
     "out as the writer lays it out (members back to back in directory order, the trailer\n"
     "right behind them, nothing after it), printing one line per problem. Then recomputes the\n"
     "checksum of PACK's tables and compares it with the checksum stored in the pack and with\n"
     "the expected value: by default the stored one; LOW (unsigned) and HIGH (signed) as the\n"
     "catalog prints them; or the slot of PACK's file name in the catalog FILE. Prints the\n"
     "outcome; exits with 0 only when no problem was found and the outcome is \"Check matched\n"
     "file and passed in value.\", with 1 otherwise.\n"
     "\n"
     "With --all, verifies every scenario pack of the data tree ROOT (or --root ROOT, or\n"
     "BRISKO_ROOT) against its slot in ROOT/catalog.txt: one line per pack, its name and its\n"
     "outcome (its problems on the lines after it, indented); then \"missing\" and the name of\n"
     "each pack a slot is kept for that is not there, and \"unlisted\" and the name of each\n"
     "pack in Scenarios/ that no slot names. Exits with 1 when anything failed, with 2 when\n"
     "the catalog cannot be read (its file and line named).\n"
     "\n"
     "  --checksum-only  compare the checksum alone, as Brisko's \"Check Sum\" does\n"
     "  --json           one JSON object (with --all, one a line)\n"
     "  --threads N      with --all: verify N packs at once (default: one per core)\n"},
    {"build",
     "usage: zpk build ROOT [--catalog FILE] [--zlib] [--time T] [--threads N] [--json]\n"
     "       zpk build [--root ROOT] ...\n"
     "\n"
     "Rebuilds the pack of every scenario of the game, as Brisko's \"Build ZPK\" does, from the\n"
     "data tree ROOT (it holds \"Scenarios/\" and \"Data Files/\"): copies the common tables of\n"
     "\"Data Files/\" into each scenario, deletes every file whose path holds none of \".csv\",\n"
     "\".ini\" and \".txt\", packs the scenario folder beside its old pack and removes the\n"
     "copies again; then writes the checksums of all packs to ROOT/catalog.txt. Prints one line\n"
     "per scenario, tab-separated: its pack's name, members, size of the members, size of the\n"
     "pack and the checksum's low and high halves, or \"Error\" and why it was not built (its\n"
     "old pack stays then); then \"catalog\" and the catalog's path. Exits with 0 when\n"
     "every scenario was built, 1 when some were not, 2 when a file error ended the build (no\n"
     "catalog is written then). Ctrl+C stops it after the scenario at hand, without a catalog.\n"
     "The same tree built with the same creation time gives the same packs and catalog.\n"
     "\n"
     "  --root ROOT     the data tree, instead of the operand; without either, the folder\n"
     "                  that the BRISKO_ROOT environment variable names, as for Brisko\n"
     "  --catalog FILE  write the catalog to FILE instead\n"
     "  --zlib          compress as zlib's compress2 at level 9 does\n"
     "  --time T        the creation time of every pack, as for zpk pack (default:\n"
     "                  SOURCE_DATE_EPOCH when it is set; else the time each is written)\n"
     "  --threads N     compress on N threads (default: one per core)\n"
     "  --json          one JSON object a line: each scenario, then the catalog\n"},
    {"diff",
     "usage: zpk diff A B [--names-only] [--json] [--threads N]\n"
     "\n"
     "Compares A and B, each a pack or a scenario folder, member by member: the members only\n"
     "in A (\"only in A: NAME\"), only in B (\"only in B: NAME\"), and those whose bytes\n"
     "differ (\"differs: NAME\"). For a table that differs, the lines added, removed or\n"
     "changed and, for a changed line, its changed columns by the header's titles with the\n"
     "values in A and in B; lines are matched by the first column's value when no two lines\n"
     "of A and no two of B share one, else by line number. Then, when the checksums differ,\n"
     "which table members change it: those whose fields add something else to it in A than\n"
     "in B; and the seeds when the creation times differ. A folder has no creation time:\n"
     "beside a pack it takes the pack's. Member names are shown as zpk list shows them.\n"
     "Exits with 0 when A and B are the same, 1 when they differ, 2 for an error.\n"
     "\n"
     "  --names-only  the names of the members that differ, one a line\n"
     "  --json        one JSON object a line: each member that differs, then the checksums\n"
     "  --threads N   read on N threads (default: one per core)\n"},
    {"sum",
     "usage: zpk sum PACK|FOLDER [--time T] [--json]\n"
     "\n"
     "Explains the checksum: for each table member, in member order, its name, its field\n"
     "count, the weight index (0 to 24) it starts at and what it adds to the checksum (a\n"
     "signed 64-bit number), tab-separated; then the seed (the creation time and the fixed\n"
     "offset), and the checksum's low and high halves as the catalog prints them. For a pack,\n"
     "also the checksum it stores; exits with 1 when the two differ. A folder has no creation\n"
     "time: its seed is left out unless --time gives one.\n"
     "\n"
     "  --time T      a folder's creation time, as for zpk pack\n"
     "  --json        the same as one JSON object\n"},
};

// HelpText returns this for an empty or unknown command. Its closing exit-status summary has to
// agree with kExitOk, kExitMismatch and kExitError (0, 1 and 2), which the commands return. Its
// one-line summaries name only the main options of each command; the full option lists are in
// kHelp.
const char kGeneralHelp[] =
    "usage: zpk COMMAND ARGUMENTS...\n"
    "\n"
    "Lists, packs, extracts, verifies and compares .zpk scenario packs.\n"
    "\n"
    "  zpk list PACK                        the members of PACK\n"
    "  zpk info PACK                        member count, creation time, checksum, trailer\n"
    "  zpk pack FOLDER PACK                 pack every file below FOLDER into PACK\n"
    "  zpk extract PACK FOLDER [--replace]  write every member into FOLDER, check the tables\n"
    "  zpk verify PACK [--expect LOW HIGH]  check the members, the layout and the checksum\n"
    "  zpk verify PACK --catalog FILE       ... against the pack's slot in a catalog\n"
    "  zpk verify --all [ROOT]              ... every pack of a data tree against its catalog\n"
    "  zpk build ROOT [--catalog FILE]      rebuild every scenario pack and the catalog\n"
    "  zpk diff A B                         compare two packs or scenario folders\n"
    "  zpk sum PACK|FOLDER                  what each table adds to the checksum\n"
    "  zpk help COMMAND, zpk COMMAND --help the options of a command\n"
    "  zpk --version\n"
    "\n"
    "Exit status: 0 success, 1 checksum mismatch, damaged pack, scenario not built or packs\n"
    "that differ, 2 usage or file error.\n";

}  // namespace

// Scans kHelp linearly and returns the matching text. An empty string, or any word not in the
// table (including "help" itself or a misspelt command), gets kGeneralHelp. The returned pointer
// refers to static storage, so the caller must not free it, and it stays valid after the argument
// string is gone.
const char* HelpText(const std::string& command) {
    for (const CommandHelp& help : kHelp) {
        // Comparing std::string with a const char* compares characters, so "List" or "list " finds
        // nothing and falls through to the general text.
        if (command == help.name) return help.text;
    }
    return kGeneralHelp;
}

}  // namespace zpk
