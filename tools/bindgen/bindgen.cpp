// vorna-bindgen: turns a binding unit's line-oriented data files into C++: the unit's header (type
// classes, element classes, list types, enumerations), a few translation units of descriptor
// tables, and the registration routines. Every row is checked before anything is written; bad data
// stops the build with file, line and reason.
//
// Rows (one per line, "#" starts a comment, a token with spaces is written in double quotes):
//   *.types  enum E | value WireName [= Ident] | class C [: Base] | field Name Type [flags]
//            element C TypeClass | list L ItemType | simple T string (a named text type)
//   *.port   port P GUID | op Name [-> ResultType] | param Name Type [in|inout|out]
//   *.reg    routine Name | interface P Ns [Encoding] | action P NsNotation | options P ioDocument
//            method P Op ReturnName [flags] | paraminfo P Op Param [ns=N] [item=X] [flags]
//            xsclass C Ns Name [ExtName] | xsinfo T Ns Name [ExtName] | itemname C Field ItemName
//   *.shared contract Xml Ns Unit=TypeClass/ElementClass... | enum Xml Ns Unit=Name... | value ...
//            list Xml Ns ItemType Unit=Name... | field Name Type [flags]
//            contracts that several units declare, described once: each unit named on a row gets its
//            own copy under its own names; types are written by XML name ("Ns:Name" where two
//            shared types have the same XML name).
//   flags: opt unb nil unq ref.  Namespaces: see platform/soap/Namespaces.h.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/soap/Namespaces.h"

namespace {

struct Where {
    std::string file;
    int line = 0;
};

struct DataError {
    Where at;
    std::string reason;
};

[[noreturn]] void Fail(const Where& at, const std::string& reason) { throw DataError{at, reason}; }

struct Row {
    Where at;
    std::vector<std::string> tok;
};

std::vector<Row> ReadRows(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail({path, 0}, "cannot open the file");
    std::vector<Row> rows;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Row r{{path, n}, {}};
        size_t p = 0;
        while (p < line.size()) {
            while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
            if (p >= line.size() || line[p] == '#') break;
            std::string t;
            if (line[p] == '"') {
                const size_t end = line.find('"', p + 1);
                if (end == std::string::npos) Fail(r.at, "unterminated quoted text");
                t = line.substr(p + 1, end - p - 1);
                p = end + 1;
            } else {
                while (p < line.size() && line[p] != ' ' && line[p] != '\t') t += line[p++];
            }
            r.tok.push_back(t);
        }
        if (!r.tok.empty()) rows.push_back(std::move(r));
    }
    return rows;
}

// --- the model ------------------------------------------------------------------------------

enum class Kind { String, Int, Short, UnsignedByte, Long, Double, Boolean, AnyType, StreamBody, XmlDocument,
                  DateTime, Decimal, Object, Enum, List };

struct Simple {
    const char* word;
    Kind kind;
    const char* cpp;       // C++ value type
};

const Simple kSimple[] = {
    {"string", Kind::String, "std::string"},     {"int", Kind::Int, "int32_t"},
    {"short", Kind::Short, "int16_t"},           {"unsignedByte", Kind::UnsignedByte, "uint8_t"},
    {"long", Kind::Long, "int64_t"},             {"double", Kind::Double, "double"},
    {"boolean", Kind::Boolean, "bool"},          {"anyType", Kind::AnyType, "::vorna::Variant"},
    {"StreamBody", Kind::StreamBody, "std::vector<uint8_t>"},
    {"xml", Kind::XmlDocument, "::vorna::soap::IXMLDocumentPtr"},
    {"dateTime", Kind::DateTime, "::vorna::soap::TXSDateTime"},
    {"decimal", Kind::Decimal, "::vorna::soap::TXSDecimal"},
};

const char* KindName(Kind k) {
    static const char* names[] = {"String", "Int", "Short", "UnsignedByte", "Long", "Double", "Boolean", "AnyType",
                                  "StreamBody", "XmlDocument", "DateTime", "Decimal", "Object", "Enum", "List"};
    return names[static_cast<int>(k)];
}

const Simple* FindSimple(const std::string& w) {
    for (const Simple& s : kSimple)
        if (w == s.word) return &s;
    return nullptr;
}

struct Field {
    Where at;
    std::string name, ident, type;
    int flags = 0;
};

struct ClassDef {
    Where at;
    std::string name, base;   // base empty: TRemotable
    bool element = false;     // an element class: derived from `base`, adds nothing
    std::vector<Field> fields;
};

struct EnumDef {
    Where at;
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;   // wire name, identifier
};

struct ListDef {
    Where at;
    std::string name, item;
};

// A named simple type: a type of its own name that travels as a value of a type word.
struct SimpleDef {
    Where at;
    std::string name, word;
};

struct Param {
    std::string name, type, kind = "In";
};

struct OpDef {
    Where at;
    std::string name, result;
    std::vector<Param> params;
};

struct PortDef {
    Where at;
    std::string name, guid;
    std::vector<OpDef> ops;
};

struct RegRow {
    Where at;
    std::string op, info, ns, a, b, c;
    int flags = 0;
};

struct Routine {
    std::string name;
    std::vector<RegRow> rows;
};

struct Unit {
    std::string name, cppNamespace, header;
    std::vector<EnumDef> enums;
    std::vector<ClassDef> classes;
    std::vector<ListDef> lists;
    std::vector<SimpleDef> simples;
    std::vector<PortDef> ports;
    std::vector<Routine> routines;
    std::map<std::string, char> kinds;   // type name -> 'c' class, 'e' enum, 'l' list, 'p' port

    const ClassDef* Class(const std::string& n) const {
        for (const ClassDef& c : classes)
            if (c.name == n) return &c;
        return nullptr;
    }
    const EnumDef* Enum(const std::string& n) const {
        for (const EnumDef& e : enums)
            if (e.name == n) return &e;
        return nullptr;
    }
    const ListDef* List(const std::string& n) const {
        for (const ListDef& l : lists)
            if (l.name == n) return &l;
        return nullptr;
    }
    const SimpleDef* Named(const std::string& n) const {
        for (const SimpleDef& s : simples)
            if (s.name == n) return &s;
        return nullptr;
    }
    const PortDef* Port(const std::string& n) const {
        for (const PortDef& p : ports)
            if (p.name == n) return &p;
        return nullptr;
    }
};

const std::set<std::string> kReserved = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    // members every remotable class already has
    "StaticClass", "ClassType", "ClassName", "InheritsFrom", "IsClass", "Is", "IsExactly", "Assign", "AssignTo",
    "Info", "RemotableInfo", "ObjectToSOAP", "SOAPToObject", "ti"};

bool IsIdent(const std::string& s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string SafeIdent(const std::string& s) { return kReserved.count(s) ? s + "_" : s; }

// An ASCII identifier for a UTF-8 value name: accented Latin letters lose their accents.
std::string AsciiIdent(const std::string& s) {
    static const std::map<std::string, char> fold = {
        {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"ä", 'a'}, {"é", 'e'}, {"ê", 'e'}, {"è", 'e'},
        {"í", 'i'}, {"î", 'i'}, {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"ö", 'o'}, {"ú", 'u'}, {"ü", 'u'},
        {"ç", 'c'}, {"ñ", 'n'}, {"Á", 'A'}, {"À", 'A'}, {"Â", 'A'}, {"Ã", 'A'}, {"É", 'E'}, {"Ê", 'E'},
        {"Í", 'I'}, {"Ó", 'O'}, {"Ô", 'O'}, {"Õ", 'O'}, {"Ú", 'U'}, {"Ç", 'C'}, {"Ñ", 'N'}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += IsIdent(std::string(1, static_cast<char>(c))) || (c >= '0' && c <= '9') ? static_cast<char>(c) : '_';
            ++i;
            continue;
        }
        const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        auto it = fold.find(s.substr(i, len));
        out += it != fold.end() ? it->second : '_';
        i += len;
    }
    if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out = "_" + out;
    return SafeIdent(out);
}

int ParseFlag(const Where& at, const std::string& w) {
    if (w == "opt") return 1;
    if (w == "unb") return 2;
    if (w == "nil") return 4;
    if (w == "unq") return 8;
    if (w == "ref") return 128;
    Fail(at, "unknown flag \"" + w + "\"");
}

void Need(const Row& r, size_t min, size_t max, const char* shape) {
    if (r.tok.size() < min || r.tok.size() > max) Fail(r.at, std::string("expected: ") + shape);
}

void Declare(Unit& u, const Where& at, const std::string& name, char kind) {
    if (!IsIdent(name)) Fail(at, "\"" + name + "\" is not a valid name");
    // The stream body may be registered as a list type of its own; fields of that type still stream.
    if (FindSimple(name) && !(kind == 'l' && name == "StreamBody")) Fail(at, "\"" + name + "\" is a type word");
    if (!u.kinds.emplace(name, kind).second) Fail(at, "duplicate type \"" + name + "\"");
}

// --- reading ----------------------------------------------------------------------------------

void ReadTypes(Unit& u, const std::vector<Row>& rows) {
    ClassDef* cls = nullptr;
    EnumDef* en = nullptr;
    for (const Row& r : rows) {
        const std::string& w = r.tok[0];
        if (w != "field") cls = nullptr;
        if (w != "value") en = nullptr;
        if (w == "enum") {
            Need(r, 2, 2, "enum Name");
            Declare(u, r.at, r.tok[1], 'e');
            u.enums.push_back({r.at, r.tok[1], {}});
            en = &u.enums.back();
        } else if (w == "value") {
            if (!en) Fail(r.at, "value outside an enumeration");
            if (!(r.tok.size() == 2 || (r.tok.size() == 4 && r.tok[2] == "="))) Fail(r.at, "expected: value Name [= Ident]");
            const std::string ident = r.tok.size() == 4 ? r.tok[3] : AsciiIdent(r.tok[1]);
            if (!IsIdent(ident)) Fail(r.at, "\"" + ident + "\" is not a valid identifier");
            for (const auto& [wire, id] : en->values) {
                if (wire == r.tok[1]) Fail(r.at, "duplicate value \"" + wire + "\" in " + en->name);
                if (id == ident) Fail(r.at, "duplicate identifier \"" + ident + "\" in " + en->name);
            }
            en->values.emplace_back(r.tok[1], ident);
        } else if (w == "class") {
            if (!(r.tok.size() == 2 || (r.tok.size() == 4 && r.tok[2] == ":"))) Fail(r.at, "expected: class Name [: Base]");
            Declare(u, r.at, r.tok[1], 'c');
            ClassDef c{r.at, r.tok[1], r.tok.size() == 4 ? r.tok[3] : "", false, {}};
            if (!c.base.empty() && !u.Class(c.base)) Fail(r.at, "base class \"" + c.base + "\" is not declared before");
            u.classes.push_back(std::move(c));
            cls = &u.classes.back();
        } else if (w == "field") {
            if (!cls) Fail(r.at, "field outside a class");
            if (cls->element) Fail(r.at, "an element class adds no field");
            if (r.tok.size() < 3) Fail(r.at, "expected: field Name Type [flags]");
            Field f{r.at, r.tok[1], SafeIdent(r.tok[1]), r.tok[2], 0};
            if (!IsIdent(f.name)) Fail(r.at, "\"" + f.name + "\" is not a valid field name");
            for (size_t i = 3; i < r.tok.size(); ++i) f.flags |= ParseFlag(r.at, r.tok[i]);
            for (const Field& g : cls->fields)
                if (g.name == f.name) Fail(r.at, "duplicate field \"" + f.name + "\" in " + cls->name);
            cls->fields.push_back(std::move(f));
        } else if (w == "element") {
            Need(r, 3, 3, "element Name TypeClass");
            const ClassDef* type = u.Class(r.tok[2]);
            if (!type) Fail(r.at, "element class \"" + r.tok[1] + "\" comes before its type class \"" + r.tok[2] + "\"");
            Declare(u, r.at, r.tok[1], 'c');
            u.classes.push_back({r.at, r.tok[1], r.tok[2], true, {}});
        } else if (w == "list") {
            Need(r, 3, 3, "list Name ItemType");
            Declare(u, r.at, r.tok[1], 'l');
            u.lists.push_back({r.at, r.tok[1], r.tok[2]});
        } else if (w == "simple") {
            Need(r, 3, 3, "simple Name string");
            if (r.tok[2] != "string") Fail(r.at, "a named simple type is a string");
            Declare(u, r.at, r.tok[1], 's');
            u.simples.push_back({r.at, r.tok[1], r.tok[2]});
        } else {
            Fail(r.at, "unknown row \"" + w + "\"");
        }
    }
}

// --- shared contracts -------------------------------------------------------------------------

struct SharedKey {
    std::string ns, xml;
    bool operator<(const SharedKey& o) const { return ns != o.ns ? ns < o.ns : xml < o.xml; }
};

struct SharedTypes {
    std::map<SharedKey, std::map<std::string, std::string>> names;   // key -> unit -> name (or Type/Element)
    std::multimap<std::string, SharedKey> byXml;
};

bool IsSharedHead(const std::string& w) { return w == "contract" || w == "enum" || w == "list"; }

// The unit names of a head row: Unit=Name tokens from position `from` on.
std::map<std::string, std::string> UnitNames(const Row& r, size_t from) {
    std::map<std::string, std::string> out;
    for (size_t i = from; i < r.tok.size(); ++i) {
        const size_t eq = r.tok[i].find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == r.tok[i].size()) Fail(r.at, "expected Unit=Name, not \"" + r.tok[i] + "\"");
        if (!out.emplace(r.tok[i].substr(0, eq), r.tok[i].substr(eq + 1)).second) Fail(r.at, "unit named twice");
    }
    if (out.empty()) Fail(r.at, "no unit declares the type");
    return out;
}

void CollectShared(SharedTypes& s, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        if (!IsSharedHead(r.tok[0])) continue;
        const size_t from = r.tok[0] == "list" ? 4 : 3;
        if (r.tok.size() <= from) Fail(r.at, "expected: " + r.tok[0] + " Xml Ns " + (from == 4 ? "Item " : "") + "Unit=Name...");
        SharedKey k{r.tok[2], r.tok[1]};
        auto names = UnitNames(r, from);
        for (const auto& [unit, name] : names)
            if ((r.tok[0] == "contract") != (name.find('/') != std::string::npos))
                Fail(r.at, r.tok[0] == "contract" ? "a contract names TypeClass/ElementClass" : "one name per unit");
        if (!s.names.emplace(k, std::move(names)).second) Fail(r.at, "duplicate shared type " + k.ns + ":" + k.xml);
        s.byXml.emplace(k.xml, k);
    }
}

// The unit's name of a shared type written by XML name; simple type words stay as they are.
std::string SharedName(const SharedTypes& s, const std::string& unit, const Where& at, const std::string& t) {
    if (FindSimple(t)) return t;
    SharedKey k;
    const size_t colon = t.rfind(':');
    if (colon != std::string::npos) {
        k = {t.substr(0, colon), t.substr(colon + 1)};
        if (!s.names.count(k)) Fail(at, "unknown shared type \"" + t + "\"");
    } else {
        auto [a, b] = s.byXml.equal_range(t);
        if (a == b) Fail(at, "unknown shared type \"" + t + "\"");
        if (std::next(a) != b) Fail(at, "\"" + t + "\" names more than one shared type: write Ns:" + t);
        k = a->second;
    }
    const auto& names = s.names.at(k);
    auto it = names.find(unit);
    if (it == names.end()) Fail(at, unit + " does not declare the shared type \"" + t + "\"");
    const std::string& n = it->second;
    return n.substr(0, n.find('/'));
}

// Turns the shared rows this unit declares into type rows under the unit's names.
std::vector<Row> SharedRows(const SharedTypes& s, const std::string& unit, const std::vector<Row>& rows) {
    std::vector<Row> out;
    bool mine = false;
    Row element;   // the element class row of the open contract, written after its fields
    auto close = [&]() {
        if (!element.tok.empty()) out.push_back(element);
        element.tok.clear();
    };
    for (const Row& r : rows) {
        const std::string& w = r.tok[0];
        if (IsSharedHead(w)) {
            close();
            const auto& names = s.names.at({r.tok[2], r.tok[1]});
            auto it = names.find(unit);
            mine = it != names.end();
            if (!mine) continue;
            if (w == "contract") {
                const std::string& n = it->second;
                const std::string type = n.substr(0, n.find('/')), el = n.substr(n.find('/') + 1);
                out.push_back({r.at, {"class", type}});
                element = {r.at, {"element", el, type}};
            } else if (w == "enum") {
                out.push_back({r.at, {"enum", it->second}});
            } else {
                out.push_back({r.at, {"list", it->second, SharedName(s, unit, r.at, r.tok[3])}});
            }
        } else if (w == "field" || w == "value") {
            if (!mine) continue;
            Row f = r;
            if (w == "field" && f.tok.size() >= 3) f.tok[2] = SharedName(s, unit, r.at, f.tok[2]);
            out.push_back(std::move(f));
        } else {
            Fail(r.at, "unknown row \"" + w + "\"");
        }
    }
    close();
    return out;
}

void ReadPorts(Unit& u, const std::vector<Row>& rows) {
    PortDef* port = nullptr;
    for (const Row& r : rows) {
        const std::string& w = r.tok[0];
        if (w == "port") {
            Need(r, 3, 3, "port Name GUID");
            Declare(u, r.at, r.tok[1], 'p');
            u.ports.push_back({r.at, r.tok[1], r.tok[2], {}});
            port = &u.ports.back();
        } else if (w == "op") {
            if (!port) Fail(r.at, "operation outside a port type");
            if (!(r.tok.size() == 2 || (r.tok.size() == 4 && r.tok[2] == "->"))) Fail(r.at, "expected: op Name [-> Result]");
            for (const OpDef& o : port->ops)
                if (o.name == r.tok[1]) Fail(r.at, "duplicate operation \"" + r.tok[1] + "\"");
            port->ops.push_back({r.at, r.tok[1], r.tok.size() == 4 ? r.tok[3] : "", {}});
        } else if (w == "param") {
            if (!port || port->ops.empty()) Fail(r.at, "parameter outside an operation");
            Need(r, 3, 4, "param Name Type [in|inout|out]");
            Param p{r.tok[1], r.tok[2], "In"};
            if (r.tok.size() == 4) {
                if (r.tok[3] == "in") p.kind = "In";
                else if (r.tok[3] == "inout") p.kind = "InOut";
                else if (r.tok[3] == "out") p.kind = "Out";
                else Fail(r.at, "unknown parameter kind \"" + r.tok[3] + "\"");
            }
            OpDef& op = port->ops.back();
            for (const Param& q : op.params)
                if (q.name == p.name) Fail(r.at, "duplicate parameter \"" + p.name + "\" in " + op.name);
            op.params.push_back(p);
        } else {
            Fail(r.at, "unknown row \"" + w + "\"");
        }
    }
}

void ReadRegistrations(Unit& u, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        const std::string& w = r.tok[0];
        if (w == "routine") {
            Need(r, 2, 2, "routine Name");
            if (!IsIdent(r.tok[1])) Fail(r.at, "\"" + r.tok[1] + "\" is not a valid routine name");
            for (const Routine& x : u.routines)
                if (x.name == r.tok[1]) Fail(r.at, "duplicate routine \"" + r.tok[1] + "\"");
            u.routines.push_back({r.tok[1], {}});
            continue;
        }
        if (u.routines.empty()) Fail(r.at, "registration outside a routine");
        RegRow g{r.at, w, r.tok.size() > 1 ? r.tok[1] : "", "", "", "", "", 0};
        if (w == "interface") {
            Need(r, 3, 4, "interface Port Namespace [Encoding]");
            g.ns = r.tok[2];
            g.a = r.tok.size() == 4 ? r.tok[3] : "";
        } else if (w == "action") {
            Need(r, 3, 3, "action Port Action");
            g.ns = r.tok[2];
        } else if (w == "options") {
            Need(r, 3, 3, "options Port ioDocument");
            if (r.tok[2] != "ioDocument" && r.tok[2] != "ioLiteral") Fail(r.at, "unknown invoke option \"" + r.tok[2] + "\"");
            g.flags = r.tok[2] == "ioDocument" ? 1 : 2;
        } else if (w == "method") {
            if (r.tok.size() < 4) Fail(r.at, "expected: method Port Operation ReturnName [flags]");
            g.a = r.tok[2];
            g.c = r.tok[3] == "-" ? "" : r.tok[3];
            for (size_t i = 4; i < r.tok.size(); ++i) g.flags |= ParseFlag(r.at, r.tok[i]);
        } else if (w == "paraminfo") {
            if (r.tok.size() < 4) Fail(r.at, "expected: paraminfo Port Operation Param [ns=N] [item=X] [flags]");
            g.a = r.tok[2];
            g.b = r.tok[3];
            for (size_t i = 4; i < r.tok.size(); ++i) {
                const std::string& t = r.tok[i];
                if (t.rfind("ns=", 0) == 0) g.ns = t.substr(3);
                else if (t.rfind("item=", 0) == 0) g.c = t.substr(5);
                else g.flags |= ParseFlag(r.at, t);
            }
        } else if (w == "xsclass" || w == "xsinfo") {
            Need(r, 4, 5, "xsclass|xsinfo Type Namespace Name [ExtName]");
            g.ns = r.tok[2];
            g.a = r.tok[3];
            g.b = r.tok.size() == 5 ? r.tok[4] : "";
        } else if (w == "itemname") {
            Need(r, 4, 4, "itemname Class Field ItemName");
            g.a = r.tok[2];
            g.b = r.tok[3];
        } else {
            Fail(r.at, "unknown row \"" + w + "\"");
        }
        if (!g.ns.empty() && !vorna::soap::IsValidNamespaceNotation(g.ns))
            Fail(r.at, "unknown namespace notation \"" + g.ns + "\"");
        u.routines.back().rows.push_back(std::move(g));
    }
}

// --- checks -----------------------------------------------------------------------------------

bool KnownType(const Unit& u, const std::string& t) { return FindSimple(t) || u.kinds.count(t); }

struct XmlType {
    std::string ns, name;
    bool operator==(const XmlType&) const = default;
};

// An external name is given only where the XML name differs from the type's own name.
void CheckExtName(const RegRow& g) {
    if (!g.b.empty() && g.b == g.a) Fail(g.at, "the external name of " + g.info + " repeats its name; leave it out");
}

// An element class stands for its type class's global element: it comes after the type class and
// under the same namespace and XML name, so that reading that name finds the type class.
void CheckElementRegistration(const RegRow& g, const ClassDef& element, const XmlType& xml,
                              const std::map<std::string, XmlType>& xmlOf) {
    auto type = xmlOf.find(element.base);
    if (type == xmlOf.end())
        Fail(g.at, "element class " + element.name + " is registered before its type class " + element.base);
    if (!(type->second == xml))
        Fail(g.at, "element class " + element.name + " is registered as " + xml.ns + ":" + xml.name + ", its type class " +
                       element.base + " as " + type->second.ns + ":" + type->second.name);
}

void Check(const Unit& u) {
    for (const ClassDef& c : u.classes)
        for (const Field& f : c.fields) {
            if (!KnownType(u, f.type) || u.Port(f.type)) Fail(f.at, "unknown type \"" + f.type + "\" of field " + f.name);
            if (u.Named(f.type)) Fail(f.at, "a field of a named simple type is not supported");
            if ((f.flags & 2) && !u.List(f.type)) Fail(f.at, "unb on a field that is not a list");
        }
    for (const ListDef& l : u.lists) {
        const Simple* s = FindSimple(l.item);
        if (s && (s->kind == Kind::StreamBody || s->kind == Kind::XmlDocument))
            Fail(l.at, "a list of " + l.item + " is not supported");
        if (!s && !u.Class(l.item) && !u.Enum(l.item)) Fail(l.at, "unknown item type \"" + l.item + "\" of list " + l.name);
    }
    for (const PortDef& p : u.ports)
        for (const OpDef& o : p.ops) {
            if (!o.result.empty() && !KnownType(u, o.result)) Fail(o.at, "unknown result type \"" + o.result + "\"");
            for (const Param& q : o.params)
                if (!KnownType(u, q.type)) Fail(o.at, "unknown type \"" + q.type + "\" of parameter " + q.name);
        }
    // Registration order: a port type before its details, a class before its item names.
    std::set<std::string> ports, types;
    std::set<std::pair<std::string, std::string>> registered;
    std::map<std::pair<std::string, std::string>, std::string> results;   // (port, operation) -> result element
    std::map<std::string, XmlType> xmlOf;   // class -> namespace and XML name of its first registration
    for (const Routine& rt : u.routines)
        for (const RegRow& g : rt.rows) {
            if (g.op == "interface" || g.op == "action" || g.op == "options" || g.op == "method" || g.op == "paraminfo") {
                const PortDef* p = u.Port(g.info);
                if (!p) Fail(g.at, "unknown port type \"" + g.info + "\"");
                if (g.op == "interface") {
                    if (!ports.insert(g.info).second) Fail(g.at, "duplicate registration of port type " + g.info);
                    continue;
                }
                if (!ports.count(g.info)) Fail(g.at, g.op + " of " + g.info + " comes before its port type is registered");
                if (g.op == "method" || g.op == "paraminfo") {
                    const OpDef* op = nullptr;
                    for (const OpDef& o : p->ops)
                        if (o.name == g.a) op = &o;
                    if (!op) Fail(g.at, "unknown operation \"" + g.a + "\" of " + g.info);
                    if (g.op == "method") results[{g.info, g.a}] = g.c;
                    if (g.op == "paraminfo") {
                        bool found = false;
                        for (const Param& q : op->params) found = found || q.name == g.b;
                        // the result element is named by the operation's method row
                        auto res = results.find({g.info, g.a});
                        found = found || (res != results.end() && res->second == g.b);
                        if (!found) Fail(g.at, "unknown parameter \"" + g.b + "\" of " + g.a);
                    }
                }
            } else if (g.op == "xsclass") {
                const ClassDef* c = u.Class(g.info);
                if (!c) Fail(g.at, "unknown class \"" + g.info + "\"");
                if (!registered.insert({g.info, g.a}).second) Fail(g.at, "duplicate registration of " + g.info);
                CheckExtName(g);
                const XmlType xml{g.ns, g.b.empty() ? g.a : g.b};
                if (c->element) CheckElementRegistration(g, *c, xml, xmlOf);
                xmlOf.emplace(g.info, xml);
                types.insert(g.info);
            } else if (g.op == "xsinfo") {
                if (!u.List(g.info) && !u.Enum(g.info) && !u.Named(g.info))
                    Fail(g.at, "unknown list type, enumeration or named simple type \"" + g.info + "\"");
                if (!registered.insert({g.info, g.a}).second) Fail(g.at, "duplicate registration of " + g.info);
                CheckExtName(g);
                types.insert(g.info);
            } else if (g.op == "itemname") {
                const ClassDef* c = u.Class(g.info);
                if (!c) Fail(g.at, "unknown class \"" + g.info + "\"");
                if (!types.count(g.info)) Fail(g.at, "item name of " + g.info + "." + g.a + " comes before its class is registered");
                bool isList = false;
                for (const Field& f : c->fields) isList = isList || (f.name == g.a && u.List(f.type));
                if (!isList) Fail(g.at, "\"" + g.a + "\" is not a list field of " + g.info);
            }
        }
}

// --- emitting ---------------------------------------------------------------------------------

struct Out {
    std::string ns;   // "::Unit"
    std::string Q(const std::string& name) const { return ns + "::" + name; }
};

std::string Lit(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string MemberType(const Unit& u, const Out& o, const Field& f) {
    if (const Simple* s = FindSimple(f.type)) {
        if (s->kind == Kind::DateTime || s->kind == Kind::Decimal) return "::vorna::soap::TOwned<" + std::string(s->cpp) + ">";
        return "::vorna::soap::TProp<" + std::string(s->cpp) + ">";
    }
    if (u.Class(f.type)) return "::vorna::soap::TOwned<" + o.Q(f.type) + ">";
    if (u.Enum(f.type)) return "::vorna::soap::TEnumProp<" + o.Q(f.type) + ">";
    const ListDef* l = u.List(f.type);
    if (const Simple* s = FindSimple(l->item)) {
        if (s->kind == Kind::DateTime || s->kind == Kind::Decimal) return "::vorna::soap::TOwnedList<" + std::string(s->cpp) + ">";
        return "::vorna::soap::TValueList<" + std::string(s->cpp) + ">";
    }
    if (u.Enum(l->item)) return "::vorna::soap::TEnumList<" + o.Q(l->item) + ">";
    return "::vorna::soap::TOwnedList<" + o.Q(l->item) + ">";
}

Kind FieldKind(const Unit& u, const std::string& type) {
    if (const Simple* s = FindSimple(type)) return s->kind;
    if (u.Class(type)) return Kind::Object;
    if (u.Enum(type)) return Kind::Enum;
    return Kind::List;
}

bool HasOwned(const Unit& u, const ClassDef& c) {
    for (const Field& f : c.fields) {
        const Kind k = FieldKind(u, f.type);
        if (k == Kind::DateTime || k == Kind::Decimal || k == Kind::Object || k == Kind::XmlDocument) return true;
        if (k == Kind::List) {
            const Kind ik = FieldKind(u, u.List(f.type)->item);
            if (ik == Kind::DateTime || ik == Kind::Decimal || ik == Kind::Object) return true;
        }
    }
    return false;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    if (in) old << in.rdbuf();
    if (in && old.str() == text) return;   // unchanged: keep the time stamp, nothing recompiles
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::cerr << path << ": cannot write\n";
        std::exit(1);
    }
}

std::string Banner(const Unit& u) {
    return "// Generated by vorna-bindgen from the binding data of unit " + u.name + ". Do not edit.\n";
}

std::string EmitHeader(const Unit& u, const Out& o) {
    std::ostringstream h;
    h << Banner(u) << "#pragma once\n#include <cstdint>\n#include <string>\n#include <vector>\n\n"
      << "#include \"platform/soap/Remotable.h\"\n#include \"platform/soap/XSTypes.h\"\n\n"
      << "namespace vorna::soap {\nclass TRemotableTypeRegistry;\nclass TInvokableClassRegistry;\n"
      << "struct TUnitRoutine;\n}\n\n"
      << "namespace " << u.cppNamespace << " {\n\n";
    for (const EnumDef& e : u.enums) {
        h << "enum class " << e.name << " : int32_t {";
        for (size_t i = 0; i < e.values.size(); ++i) h << (i ? ", " : " ") << e.values[i].second;
        h << (e.values.empty() ? "};\n" : " };\n");
    }
    h << "\n";
    for (const ClassDef& c : u.classes) h << "class " << c.name << ";\n";
    h << "\n";
    for (const ListDef& l : u.lists) {
        const Simple* s = FindSimple(l.item);
        h << "using " << l.name << " = ";
        if (s && (s->kind == Kind::DateTime || s->kind == Kind::Decimal)) h << "::vorna::soap::TObjList<" << s->cpp << ">;\n";
        else if (s) h << "std::vector<" << s->cpp << ">;\n";
        else if (u.Enum(l.item)) h << "std::vector<" << o.Q(l.item) << ">;\n";
        else h << "::vorna::soap::TObjList<" << o.Q(l.item) << ">;\n";
    }
    for (const SimpleDef& s : u.simples) h << "using " << s.name << " = " << FindSimple(s.word)->cpp << ";\n";
    h << "\n";
    for (const ClassDef& c : u.classes) {
        const std::string base = c.base.empty() ? "::vorna::soap::TRemotable" : o.Q(c.base);
        h << "class " << c.name << " : public " << base << " {\n    VORNA_REMOTABLE(" << c.name << ", " << base << ")\npublic:\n";
        h << "    ~" << c.name << "() override;\n";   // the key function: one vtable, in the class's chunk
        for (const Field& f : c.fields) h << "    " << MemberType(u, o, f) << " " << f.ident << ";\n";
        h << "};\n";
    }
    h << "\n// Descriptors of the list types, enumerations and port types.\nnamespace ti {\n";
    for (const ListDef& l : u.lists) h << "extern const ::vorna::soap::TTypeInfo " << l.name << ";\n";
    for (const EnumDef& e : u.enums) h << "extern const ::vorna::soap::TTypeInfo " << e.name << ";\n";
    for (const SimpleDef& s : u.simples) h << "extern const ::vorna::soap::TTypeInfo " << s.name << ";\n";
    for (const PortDef& p : u.ports) h << "extern const ::vorna::soap::TPortTypeDesc " << p.name << ";\n";
    h << "}  // namespace ti\n\n// The registration routines, in start-up order.\n";
    for (const Routine& r : u.routines)
        h << "void " << r.name << "(::vorna::soap::TRemotableTypeRegistry& types, ::vorna::soap::TInvokableClassRegistry& invokables);\n";
    h << "extern const ::vorna::soap::TUnitRoutine kRoutines[];\nextern const size_t kRoutineCount;\n"
      << "void RegisterAll(::vorna::soap::TRemotableTypeRegistry& types, ::vorna::soap::TInvokableClassRegistry& invokables);\n"
      << "\n}  // namespace " << u.cppNamespace << "\n";
    return h.str();
}

std::string TypeRef(const Unit& u, const Out& o, const std::string& type) {
    if (FindSimple(type)) return "nullptr";
    if (u.Class(type)) return "&" + o.Q(type) + "_ti";
    return "&" + o.Q("ti::" + type);
}

std::string EmitChunk(const Unit& u, const Out& o, const std::vector<size_t>& members, bool withSimpleTypes) {
    std::ostringstream c;
    c << Banner(u) << "#include <cstddef>\n\n#include \"" << u.header << "\"\n\n"
      << "// Field offsets inside remotable classes: single inheritance, no virtual base.\n"
      << "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n"
      << "namespace " << u.cppNamespace << " {\nusing ::vorna::soap::TFieldInfo;\nusing ::vorna::soap::TTypeInfo;\n"
      << "using ::vorna::soap::TTypeKind;\nusing ::vorna::soap::TValueKind;\n\n";
    // Class descriptors are named <Class>_ti so that a field naming a class still compiles.
    for (size_t i = 0; i < u.classes.size(); ++i) c << "extern const TTypeInfo " << u.classes[i].name << "_ti;\n";
    c << "\n";
    if (withSimpleTypes) {
        for (const EnumDef& e : u.enums) {
            c << "static const char* const kValues_" << e.name << "[] = {";
            for (const auto& v : e.values) c << Lit(v.first) << ", ";
            c << "nullptr};\n";
            c << "const TTypeInfo ti::" << e.name << "{" << Lit(e.name) << ", " << Lit(u.name)
              << ", TTypeKind::Enum, nullptr, nullptr, nullptr, 0, nullptr, TValueKind::Int, nullptr, kValues_" << e.name
              << ", " << e.values.size() << "};\n";
        }
        for (const ListDef& l : u.lists) {
            c << "const TTypeInfo ti::" << l.name << "{" << Lit(l.name) << ", " << Lit(u.name)
              << ", TTypeKind::List, nullptr, nullptr, nullptr, 0, nullptr, TValueKind::" << KindName(FieldKind(u, l.item))
              << ", " << TypeRef(u, o, l.item) << ", nullptr, 0};\n";
        }
        for (const SimpleDef& s : u.simples)
            c << "const TTypeInfo ti::" << s.name << "{" << Lit(s.name) << ", " << Lit(u.name)
              << ", TTypeKind::Simple, nullptr, nullptr, nullptr, 0, nullptr, TValueKind::" << KindName(FindSimple(s.word)->kind)
              << ", nullptr, nullptr, 0};\n";
        c << "\n";
    }
    for (size_t i : members) {
        const ClassDef& k = u.classes[i];
        if (!k.fields.empty()) {
            c << "static const TFieldInfo kFields_" << k.name << "[] = {\n";
            for (const Field& f : k.fields)
                c << "    {" << Lit(f.name) << ", TValueKind::" << KindName(FieldKind(u, f.type)) << ", " << f.flags
                  << ", offsetof(" << k.name << ", " << f.ident << "), " << TypeRef(u, o, f.type) << "},\n";
            c << "};\n";
        }
        c << "const TTypeInfo " << k.name << "_ti{" << Lit(k.name) << ", " << Lit(u.name) << ", TTypeKind::Class, &"
          << k.name << "::StaticClass, " << (k.base.empty() ? "nullptr" : "&" + k.base + "_ti") << ", "
          << (k.fields.empty() ? "nullptr" : "kFields_" + k.name) << ", " << k.fields.size()
          << ", &::vorna::soap::CreateRemotable<" << k.name << ">};\n";
        c << "const TTypeInfo* " << k.name << "::Info() { return &" << k.name << "_ti; }\n";
        if (HasOwned(u, k))
            c << k.name << "::~" << k.name << "() { ::vorna::soap::ReleaseOwned(*this, " << k.name << "_ti); }\n";
        else
            c << k.name << "::~" << k.name << "() = default;\n";
        c << "\n";
    }
    c << "}  // namespace " << u.cppNamespace << "\n";
    return c.str();
}

std::string EmitRegistrations(const Unit& u, const Out& o) {
    std::ostringstream c;
    c << Banner(u) << "#include \"" << u.header << "\"\n\n#include \"platform/soap/Runtime.h\"\n#include \"platform/soap/TypeInfo.h\"\n\n"
      << "namespace " << u.cppNamespace << " {\nusing ::vorna::soap::TRegistration;\nusing ::vorna::soap::TRegOp;\n"
      << "using ::vorna::soap::TParamKind;\n\n";
    for (const ClassDef& k : u.classes) c << "extern const ::vorna::soap::TTypeInfo " << k.name << "_ti;\n";
    for (const PortDef& p : u.ports) {
        for (const OpDef& op : p.ops) {
            if (op.params.empty()) continue;
            c << "static const ::vorna::soap::TParamDesc kParams_" << p.name << "_" << op.name << "[] = {";
            for (const Param& q : op.params) c << "{" << Lit(q.name) << ", TParamKind::" << q.kind << ", " << Lit(q.type) << "}, ";
            c << "};\n";
        }
        c << "static const ::vorna::soap::TOperationDesc kOps_" << p.name << "[] = {\n";
        for (const OpDef& op : p.ops)
            c << "    {" << Lit(op.name) << ", " << (op.params.empty() ? "nullptr" : "kParams_" + p.name + "_" + op.name) << ", "
              << op.params.size() << ", " << (op.result.empty() ? "nullptr" : Lit(op.result)) << "},\n";
        c << "};\nconst ::vorna::soap::TPortTypeDesc ti::" << p.name << "{" << Lit(p.name) << ", " << Lit(u.name) << ", "
          << Lit(p.guid) << ", kOps_" << p.name << ", " << p.ops.size() << "};\n\n";
    }
    auto info = [&](const RegRow& g) -> std::string {
        if (u.Port(g.info) || u.List(g.info) || u.Enum(g.info) || u.Named(g.info)) return "&ti::" + g.info;
        return "&" + g.info + "_ti";
    };
    auto str = [](const std::string& s) { return s.empty() ? std::string("nullptr") : Lit(s); };
    for (const Routine& r : u.routines) {
        c << "void " << r.name << "(::vorna::soap::TRemotableTypeRegistry& types, ::vorna::soap::TInvokableClassRegistry& invokables) {\n"
          << "    static const TRegistration rows[] = {\n";
        for (const RegRow& g : r.rows) {
            static const std::map<std::string, std::string> ops = {
                {"interface", "Interface"}, {"action", "DefaultAction"}, {"options", "InvokeOptions"},
                {"method", "MethodInfo"},   {"paraminfo", "ParamInfo"},  {"xsclass", "XSClass"},
                {"xsinfo", "XSInfo"},       {"itemname", "ExternalPropName"}};
            c << "        {TRegOp::" << ops.at(g.op) << ", " << info(g) << ", " << str(g.ns) << ", " << str(g.a) << ", "
              << str(g.b) << ", " << str(g.c) << ", " << g.flags << "},\n";
        }
        c << "    };\n    ::vorna::soap::RunRegistrations(rows, sizeof rows / sizeof rows[0], types, invokables);\n}\n\n";
    }
    c << "const ::vorna::soap::TUnitRoutine kRoutines[] = {";
    for (const Routine& r : u.routines) c << "{" << Lit(r.name) << ", &" << r.name << "}, ";
    c << "{nullptr, nullptr}};\nconst size_t kRoutineCount = " << u.routines.size() << ";\n\n"
      << "void RegisterAll(::vorna::soap::TRemotableTypeRegistry& types, ::vorna::soap::TInvokableClassRegistry& invokables) {\n";
    for (const Routine& r : u.routines) c << "    " << r.name << "(types, invokables);\n";
    c << "}\n\n}  // namespace " << u.cppNamespace << "\n";
    return c.str();
}

// Splits the classes into `n` chunks of about equal weight. An element class goes with its type
// class: both instantiate the type class's constructor, which is then compiled once.
std::vector<std::vector<size_t>> Split(const Unit& u, size_t n) {
    std::vector<std::vector<size_t>> groups;
    std::map<std::string, size_t> groupOf;
    for (size_t i = 0; i < u.classes.size(); ++i) {
        const ClassDef& c = u.classes[i];
        if (c.element && groupOf.count(c.base)) {
            groups[groupOf[c.base]].push_back(i);
            continue;
        }
        groupOf[c.name] = groups.size();
        groups.push_back({i});
    }
    auto weight = [&](const std::vector<size_t>& g) { return (u.classes[g[0]].fields.size() + 4) * g.size(); };
    size_t total = 0;
    for (const auto& g : groups) total += weight(g);
    std::vector<std::vector<size_t>> chunks(n);
    size_t acc = 0, k = 0;
    for (const auto& g : groups) {
        chunks[k].insert(chunks[k].end(), g.begin(), g.end());
        acc += weight(g);
        if (k + 1 < n && acc * n >= total * (k + 1)) ++k;
    }
    return chunks;
}

int Usage() {
    std::cerr << "usage: vorna-bindgen --unit NAME --namespace NS --header INCLUDE --out DIR --chunks N FILE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Unit u;
    std::string outDir;
    size_t chunks = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--unit") u.name = next();
        else if (a == "--namespace") u.cppNamespace = next();
        else if (a == "--header") u.header = next();
        else if (a == "--out") outDir = next();
        else if (a == "--chunks") chunks = static_cast<size_t>(std::max(1, std::atoi(next().c_str())));
        else files.push_back(a);
    }
    if (u.name.empty() || u.cppNamespace.empty() || u.header.empty() || outDir.empty()) return Usage();
    try {
        std::sort(files.begin(), files.end());
        auto ends = [](const std::string& f, const char* ext) {
            const std::string e = ext;
            return f.size() > e.size() && f.compare(f.size() - e.size(), e.size(), e) == 0;
        };
        SharedTypes shared;
        std::vector<std::vector<Row>> sharedRows;
        for (const auto& f : files)
            if (ends(f, ".shared")) CollectShared(shared, sharedRows.emplace_back(ReadRows(f)));
        for (const auto& rows : sharedRows) ReadTypes(u, SharedRows(shared, u.name, rows));
        for (const auto& f : files)
            if (ends(f, ".types")) ReadTypes(u, ReadRows(f));
        for (const auto& f : files)
            if (ends(f, ".port")) ReadPorts(u, ReadRows(f));
        for (const auto& f : files)
            if (ends(f, ".reg")) ReadRegistrations(u, ReadRows(f));
        for (const auto& f : files)
            if (!ends(f, ".types") && !ends(f, ".port") && !ends(f, ".reg") && !ends(f, ".shared")) Fail({f, 0}, "unknown kind of data file");
        Check(u);
    } catch (const DataError& e) {
        std::cerr << e.at.file << ":" << e.at.line << ": error: " << e.reason << "\n";
        return 1;
    }
    const Out o{"::" + u.cppNamespace};
    const std::string stem = outDir + "/" + u.name;
    const size_t slash = u.header.rfind('/');
    WriteFile(outDir + "/" + (slash == std::string::npos ? u.header : u.header.substr(slash + 1)), EmitHeader(u, o));
    const std::vector<std::vector<size_t>> parts = Split(u, chunks);
    for (size_t i = 0; i < chunks; ++i)
        WriteFile(stem + "Types" + std::to_string(i) + ".cpp", EmitChunk(u, o, parts[i], i == 0));
    WriteFile(stem + "Registrations.cpp", EmitRegistrations(u, o));
    return 0;
}
