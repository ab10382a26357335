// The host's return job on its return screen.
#include "host/HostRetornoRun.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>

#include "host/PluginLoader.h"
#include "host/api/HostRetorno.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"

namespace vorna {

const std::vector<TLeiauteRetorno>& LeiautesRetorno() {
    static const std::vector<TLeiauteRetorno> leiautes{
        {"cnab240", "CNAB 240", 240, ""},
        {"brasil", "CNAB 240 do banco 001", 240, "001"},
        {"bradescocnab240", "CNAB 240 do banco 237", 240, "237"},
        {"itau", "CNAB 240 do banco 341", 240, "341"},
        {"hsbc", "CNAB 240 do banco 399", 240, "399"},
        {"real", "CNAB 240 do banco 356", 240, "356"},
        {"santander", "CNAB 240 do banco 033", 240, "033"},
        {"bradesco", "Bradesco PagFor, 500 posições", 500, nullptr},
        {"safra", "Safra, 400 posições", 400, nullptr},
        {"unibanco", "Unibanco, 500 posições", 500, nullptr},
    };
    return leiautes;
}

const TLeiauteRetorno* LeiauteRetorno(const std::string& nome) {
    for (const TLeiauteRetorno& l : LeiautesRetorno())
        if (nome == l.nome) return &l;
    return nullptr;
}

std::string NomesLeiautesRetorno() {
    std::string nomes;
    for (const TLeiauteRetorno& l : LeiautesRetorno()) nomes += (nomes.empty() ? "" : ", ") + std::string(l.nome);
    return nomes;
}

namespace {

bool Digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A line with the shape of one of the layout's records. Bank records are text of their width
// (some systems cut the blanks at the end), with no control byte.
bool Registro(std::string_view linha, const TLeiauteRetorno& l) {
    while (!linha.empty() && linha.back() == ' ') linha.remove_suffix(1);
    if (linha.empty() || linha.size() > static_cast<size_t>(l.largura)) return false;
    if (std::any_of(linha.begin(), linha.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    if (!l.banco) return Digitos(linha.substr(0, 1));
    if (linha.size() < 8 || !Digitos(linha.substr(0, 3)) || !Digitos(linha.substr(7, 1))) return false;
    return !*l.banco || linha.substr(0, 3) == l.banco;
}

// The rows as CSV, handed over in pieces of about 64 KB.
void Csv(TQuery& q, int& linhas, const std::function<void(std::string_view)>& escreve) {
    constexpr size_t kPedaco = 64 * 1024;
    std::string out;
    linhas = 0;
    for (int c = 0; c < q.FieldCount(); ++c) out += (c ? ";" : "") + CampoCsv(q.Fields()[c]->FieldName());
    out += "\n";
    for (q.First(); !q.Eof(); q.Next()) {
        for (int c = 0; c < q.FieldCount(); ++c) {
            TField& f = *q.Fields()[c];
            // Amounts in reais, always with their two decimals.
            const bool valor = f.FieldName() == "VALOR_DOCUMENTO" || f.FieldName() == "VALOR_PAGAMENTO";
            out += (c ? ";" : "") + CampoCsv(valor && !f.IsNull() ? FormatFloat("0.00", f.AsFloat()) : f.AsString());
        }
        out += "\n";
        ++linhas;
        if (out.size() >= kPedaco) {
            escreve(out);
            out.clear();
        }
    }
    if (!out.empty()) escreve(out);
    q.First();
}

// The host's variable, set while the screen exists.
struct TVariavelTela {
    explicit TVariavelTela(TF_Processar_Retorno* f) { F_Processar_Retorno = f; }
    ~TVariavelTela() { F_Processar_Retorno = nullptr; }
};

}  // namespace

std::string CampoCsv(const std::string& texto) {
    if (texto.find_first_of(";\"\r\n") == std::string::npos) return texto;
    std::string campo = "\"";
    for (char c : texto) campo += c == '"' ? std::string("\"\"") : std::string(1, c);
    return campo + "\"";
}

TExameRetorno ExaminaRetorno(const std::string& arquivo, const TLeiauteRetorno& leiaute) {
    TExameRetorno exame;
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return exame;
    // Line by line, as the library splits them; a line is kept only up to a record's width and a
    // little more, so a file of any size reads in little memory.
    const size_t guarda = static_cast<size_t>(leiaute.largura) + 1;
    std::string linha;
    size_t tamanho = 0;
    bool aberta = false, primeira = true, marca = true;
    auto fecha = [&] {
        ++exame.linhas;
        const bool registro = tamanho <= guarda && Registro(linha, leiaute);
        exame.registros += registro;
        // A CNAB 240 file header (record type 0) carries "1" at 143 in a remittance, "2" in a return.
        if (primeira && registro && leiaute.banco && linha.size() >= 143 && linha[7] == '0' && linha[142] == '1')
            exame.remessa = true;
        primeira = aberta = false;
        linha.clear();
        tamanho = 0;
    };
    char buffer[64 * 1024];
    bool cr = false;
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        std::string_view bloco(buffer, static_cast<size_t>(in.gcount()));
        if (marca) {
            if (bloco.substr(0, 3) == "\xEF\xBB\xBF") bloco.remove_prefix(3);
            marca = false;
        }
        for (char c : bloco) {
            if (cr && c == '\n') {   // the LF of a CR LF
                cr = false;
                continue;
            }
            cr = c == '\r';
            if (c == '\r' || c == '\n') {
                fecha();
                continue;
            }
            aberta = true;
            if (++tamanho <= guarda) linha += c;
        }
    }
    if (aberta) fecha();
    return exame;
}

void ProcessaRetornoHost(TPlugin& plugin, const TLeiauteRetorno& leiaute, const std::string& arquivo,
                         TResultadoRetorno& r) {
    using Fn = void (*)(void*);
    auto processa = reinterpret_cast<Fn>(plugin.Require(("ex_processar_retorno_" + std::string(leiaute.nome)).c_str()));
    auto tela = std::make_unique<TF_Processar_Retorno>();
    TVariavelTela variavel(tela.get());
    tela->edtBanco->SetText(leiaute.nome);
    tela->Edit2->SetText(arquivo);
    // The user answers the library's message boxes with OK.
    UiDriver usuario;
    usuario.AnswerRemaining(mbOK);
    struct TMensagens {
        const UiDriver& usuario;
        TResultadoRetorno& r;
        ~TMensagens() { r.mensagens = usuario.Messages(); }
    } mensagens{usuario, r};
    processa(&F_Processar_Retorno);
    r.csv.clear();
    Csv(*tela->Q_Retorno, r.linhasNaTela, [&](std::string_view pedaco) {
        if (r.saida) r.saida(pedaco);
        else r.csv.append(pedaco);
    });
    r.label8 = tela->Label8->Caption();
    r.confirmacaoAgendamento = tela->ConfirmacaoAgendamento;
    r.processa = tela->b_processa->Enabled();
}

}  // namespace vorna
