// The PagFor return: the header's 106 refuses a remittance and its 68 says whether the file
// confirms schedulings; the kind letter at 120 and the modality at 264-265 choose the lookup. The
// lines between header and trailer are details; a last line that is no trailer (type 9) is a
// detail of a file cut short.
#include "banking/returns/U_ProcessarRetornoBradesco.h"

#include "banking/returns/U_ProcessarRetorno.h"
#include "platform/base/SysUtils.h"

namespace vorna {

namespace {

// Turns the lines of a PagFor file into result rows through the calls LeRetorno makes: the header
// first, then one call a line, then the end. The header's flag, kept in the screen state, decides
// later how the occurrence codes of a line are judged. A line's key picks one of three lookups,
// which ProcessaRetorno runs before it posts the row. The line count and the rejection mark last
// for the parser's whole life, so a parser serves one file.
const char* const kPrimeiraLinha = "Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from vorna_fin.item_pagamento_eletronico ";

// Looks for either code in the five occurrence columns of r, so Codigos must have filled them
// first.
bool Algum(const TRegistroRetorno& r, std::string_view a, std::string_view b) {
    for (int c = cIR1; c <= cIR5; ++c) {
        const std::string_view codigo = r.Codigo(static_cast<TColuna>(c));
        if (codigo == a || codigo == b) return true;
    }
    return false;
}

class TLeitorPagFor : public TLeitorRetorno {
public:
    bool TemCabecalho() const override { return true; }
    // False makes ProcessaRetorno show the remittance warning and abort. An empty file has no 106
    // to refuse, but its empty flag fails SoDigitos and raises the conversion error.
    bool Cabecalho(const TLinha& linha, TEstadoTela& tela) override {
        if (linha.Bruto(106, 106) == "0") return false;
        std::string_view flag = linha.Bruto(68, 68);
        if (!SoDigitos(flag)) throw EConvertError(MensagemConversao(Invalido(linha, 68, 68, flag, TTipoInvalido::Numero)));
        tela.confirmacaoAgendamento = flag[0] - '0';
        tela.label8 = tela.confirmacaoAgendamento == 1 ? "Confirmação de Agendamento" : "Confirmação de Pagamentos";
        return true;
    }
    // Keeps the last line out of the loop. With five lines, the three after the header are read as
    // details and the fifth goes to Trailer. This holds because Registro counts one for each line
    // it is given.
    int Contados() const override { return lidas_; }
    bool Trailer(const TLinha& linha) const override { return linha.Bruto(1, 1) == "9"; }
    bool Registro(const TLinha& l, TEstadoTela& tela, TRegistroRetorno& r) override {
        ++lidas_;
        r.Limpa(l, 500);
        Chave(l, r);
        r.Inteiro(cID, lidas_);
        r.Campo(cCGC, l, 3, 17);
        r.Campo(cFORNECEDOR, l, 18, 47);
        r.Numero(cBANCO, l, 96, 98);
        r.Campo(cAGENCIA, l, 99, 103);
        r.Campo(cDIGITO_AGENCIA, l, 104, 104);
        r.Numero(cCONTA_CORRENTE, l, 105, 117);
        r.Campo(cDIGITO_CONTA_CORRENTE, l, 118, 119);
        r.CampoTotalCompleto();
        const std::string_view tipo = l.Bruto(120, 120);
        r.Texto(cTIPO, tipo == "D" || tipo == "T" ? tipo : "X");
        r.Valor(cVALOR_DOCUMENTO, l, 195, 204);   // integer part 195-202, decimals 203-204
        r.Valor(cVALOR_PAGAMENTO, l, 205, 219);   // integer part 205-217, decimals 218-219
        r.Numero(cTIPO_DOCUMENTO, l, 250, 251);
        r.Numero(cFORMA_PAGAMENTO, l, 264, 265);
        // Must come before Status, which judges the line by these codes.
        r.Codigos(cIR1, 5, l, 279);
        r.Campo(cNUMERO_TITULO, l, 416, 450);
        r.Vencimento(cDATA_VENCIMENTO, l, 166, 173, TFormatoData::AAAAMMDD);
        Status(l, tela, r);
        return true;
    }
    // Processing is allowed for a payment confirmation, but for a scheduling confirmation only
    // when some line was rejected.
    void Fim(TEstadoTela& tela) override { tela.processa = tela.confirmacaoAgendamento != 1 || rejeicao_; }

private:
    // With D or T at 120 the key starts at 121; otherwise 120 belongs to the key. A numeric lookup
    // is chosen only when the key converts. The transfer statement selects no modality, so that
    // branch writes 0 itself.
    void Chave(const TLinha& l, TRegistroRetorno& r) const {
        const std::string_view tipo = l.Bruto(120, 120);
        const bool letra = tipo == "D" || tipo == "T";
        const std::string_view chave = letra ? l.Campo(121, 135) : l.Campo(120, 135);
        if (tipo == "T") {
            if (NumeroDe(chave, r.chave)) r.busca = TBusca::Transferencia;
            r.Inteiro(cID_TITULO_PAGAR_MODALIDADE, 0);
            r.Texto(cNUMERO_PAGAMENTO, chave);
            return;
        }
        r.preenche.modalidadeDoItem = true;
        // The tracking code is looked up as text and is not the payment number; Completa finds
        // that number from the modality, or puts "0".
        if (l.Campo(264, 265) == "30") {
            AcrescentaTexto(r.rastreamento, chave);
            r.busca = TBusca::Rastreamento;
            r.preenche.numeroPagamentoDaModalidade = true;
            return;
        }
        r.Texto(cNUMERO_PAGAMENTO, chave);
        if (NumeroDe(chave, r.chave)) r.busca = TBusca::Item;
    }
    void Status(const TLinha& l, const TEstadoTela& tela, TRegistroRetorno& r) {
        // A date of zeros leaves situation and payment date unset here, and the line cannot count
        // as a rejection.
        if (l.Campo(266, 273) == "00000000") return;
        const bool hf = Algum(r, "HF", "HF");
        bool ok;
        // HF marks a payment even in a scheduling file. With flag 1, HF or BD gives OK, while BW
        // alone gives REJEITADO and sets rejeicao_.
        if (tela.confirmacaoAgendamento != 1 || hf) {
            ok = Algum(r, "BW", "HF");
        } else {
            ok = Algum(r, "BD", "HA");
            if (!ok) rejeicao_ = true;
        }
        if (ok) {
            r.Texto(cSITUACAO, "OK");
            r.DataObrigatoria(cDATA_PAGAMENTO, l, 266, 273, TFormatoData::AAAAMMDD);
        } else {
            r.Texto(cSITUACAO, "REJEITADO");
            r.Nulo(cDATA_PAGAMENTO);
        }
    }
    int lidas_ = 0;
    bool rejeicao_ = false;
};

}  // namespace

std::unique_ptr<TLeitorRetorno> LeitorRetornoBradesco() { return std::make_unique<TLeitorPagFor>(); }

void ProcessarRetornoBradesco(TF_Processar_Retorno** formulario) {
    // The parameter names must be those TBuscas binds: sequencial for the first two,
    // codigo_rastreamento for the third.
    static const TConsultasRetorno consultas{
        ConsultaItem(kPrimeiraLinha),
        ConsultaTransferencia("Select /*PRG# 7327*/ rownum from vorna_fin.item_pagamento_transferencia "),
        "Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from vorna_fin.titulo_pagar_modalidade \r\n"
        " where codigo_rastreamento = :codigo_rastreamento "};
    // New for each call, since nothing resets its count or rejection mark.
    TLeitorPagFor leitor;
    ProcessaRetorno(formulario, leitor, consultas);
}

}  // namespace vorna
