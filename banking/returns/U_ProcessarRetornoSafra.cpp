// The Safra return: a remittance (header position 2 "1") is refused; a rejection occurrence
// spreads its codes over IR1 to IR5, and a row is rejected only when none of them is "00". The
// scheduling flag is the host's, read and never written. A last line that is no trailer (type 9)
// is a detail of a file cut short.
#include "banking/returns/U_ProcessarRetornoSafra.h"

#include "banking/returns/U_ProcessarRetorno.h"

namespace vorna {

namespace {

// Compares the whole two-character occurrence. One outside the list, such as "17" or a blank, is
// no rejection, and the line keeps the "00" codes that Registro gave it.
bool CodigoDeRejeicao(std::string_view ocorrencia) {
    static constexpr std::string_view kRejeicoes[] = {"11", "12", "13", "14", "15", "16", "19", "20", "21"};
    for (std::string_view c : kRejeicoes)
        if (ocorrencia == c) return true;
    return false;
}

// The line counter is never reset, so a reader serves one file only.
class TLeitorSafra : public TLeitorRetorno {
public:
    bool TemCabecalho() const override { return true; }
    // False refuses the file. Any value other than "1" at position 2 is let through, a blank
    // included.
    bool Cabecalho(const TLinha& linha, TEstadoTela&) override { return linha.Bruto(2, 2) != "1"; }
    // Counts each line handed to Registro, those without a lookup included.
    int Contados() const override { return lidas_; }
    bool Trailer(const TLinha& linha) const override { return linha.Bruto(1, 1) == "9"; }
    // The order matters: Limpa clears the last record, the columns are filled, the codes start at
    // "00" and may be overwritten by Rejeicoes, and Status reads them last.
    bool Registro(const TLinha& l, TEstadoTela&, TRegistroRetorno& r) override {
        ++lidas_;
        r.Limpa(l, 400);
        const std::string_view tipo = l.Bruto(108, 108);
        const std::string_view ocorrencia = l.Bruto(109, 110);
        int64_t chave = 0;
        const std::string_view campoChave = l.Campo(39, 62);
        // A key that does not read as a number becomes 0, which Busca does not look up and which
        // shows as payment number "0".
        if (!NumeroDe(campoChave, chave, l.Fim())) chave = 0;
        // Must come after Limpa, which resets busca, chave and preenche.
        Busca(l, tipo, ocorrencia, chave, r);

        r.Inteiro(cID, lidas_);
        r.Campo(cCGC, l, 63, 76);
        r.Campo(cFORNECEDOR, l, 296, 325);
        // A range starting at 0 means no payment date. Kind C and the unknown kinds leave it so,
        // and Status then gives them no situation.
        TFaixa pagamento{0, 0};
        if (tipo == "C" || tipo == "L") {
            const bool c = tipo == "C";
            r.Numero(cBANCO, l, c ? 127 : 247, c ? 129 : 249);
            r.Campo(cAGENCIA, l, c ? 346 : 250, c ? 352 : 256);
            r.Numero(cCONTA_CORRENTE, l, c ? 353 : 260, c ? 362 : 269);
            // Joins bank, agency and account from the columns just filled, so it has to follow
            // them.
            r.CampoTotalBancoAgenciaConta();
            // Kind C pays the document amount: one field, read (and warned of) once.
            r.Valor(cVALOR_DOCUMENTO, l, 153, 165, true);
            if (c) r.Repete(cVALOR_PAGAMENTO, cVALOR_DOCUMENTO);
            else r.Valor(cVALOR_PAGAMENTO, l, 218, 230, true);
            if (!c) pagamento = {385, 390};
        } else if (tipo == "K") {
            // Kind K brings no account; its summary is just "/" and the payee, read above from
            // 296-325.
            for (TColuna col : {cBANCO, cAGENCIA, cDIGITO_AGENCIA, cCONTA_CORRENTE, cDIGITO_CONTA_CORRENTE}) r.Nulo(col);
            r.Junta(cCAMPO_TOTAL, {"/", cFORNECEDOR});
            r.Valor(cVALOR_DOCUMENTO, l, 358, 370, true);
            r.Repete(cVALOR_PAGAMENTO, cVALOR_DOCUMENTO);
            pagamento = {371, 376};
        } else {
            // Unknown kinds still give a record, with both amounts at zero.
            r.Inteiro(cVALOR_DOCUMENTO, 0);
            r.Inteiro(cVALOR_PAGAMENTO, 0);
        }
        // the key's number: its digits without the zeros before them
        r.Texto(cNUMERO_PAGAMENTO, chave > 0 ? SemZerosAEsquerda(static_cast<uint64_t>(chave), campoChave) : "0");
        r.Campo(cTIPO, l, 38, 38);
        r.preenche.tipoXSemModalidade = true;
        r.Inteiro(cTIPO_DOCUMENTO, 0);
        r.Inteiro(cFORMA_PAGAMENTO, 0);
        // Without this default a line that has no rejection would show no "00", and Status would
        // mark it REJEITADO.
        for (int c = cIR1; c <= cIR5; ++c) r.Texto(static_cast<TColuna>(c), "00");
        if (CodigoDeRejeicao(ocorrencia)) Rejeicoes(l, ocorrencia, r);
        r.Campo(cNUMERO_TITULO, l, 80, 89);
        r.Vencimento(cDATA_VENCIMENTO, l, 147, 152, TFormatoData::DDMMAA20);
        Status(l, pagamento, r);
        return true;
    }
    // Only a flag of exactly 1 keeps the file from being processed.
    void Fim(TEstadoTela& tela) override { tela.processa = tela.confirmacaoAgendamento != 1; }

private:
    struct TFaixa {
        int de, ate;
    };
    // A "T" at 38 is a transfer: its key is at 121-135 and the one at 39-62 is not used for the
    // lookup. When 121-135 is no number, busca stays at Nenhuma.
    static void Busca(const TLinha& l, std::string_view tipo, std::string_view ocorrencia, int64_t chave,
                      TRegistroRetorno& r) {
        if (l.Campo(38, 38) == "T") {
            if (NumeroDe(l.Campo(121, 135), r.chave)) r.busca = TBusca::Transferencia;
            r.Inteiro(cID_TITULO_PAGAR_MODALIDADE, 0);
            return;
        }
        // Items take their modality from the row found; transfers have it set to 0 above.
        r.preenche.modalidadeDoItem = true;
        // Lines not looked up give no row.
        if (chave > 0 && tipo != "A" && !(tipo == "K" && ocorrencia == "11")) {
            r.chave = chave;
            r.busca = TBusca::Item;
        }
    }
    // Cuts the text from 169 on into pieces of three. "AB1CD2" gives IR3 "AB1" and IR4 "CD2"; IR5
    // needs nine characters and keeps its "00". The size tests also keep substr from starting past
    // the end.
    static void Rejeicoes(const TLinha& l, std::string_view ocorrencia, TRegistroRetorno& r) {
        r.Texto(cIR1, ocorrencia);
        r.Campo(cIR2, l, 166, 168);
        const std::string_view resto = l.Campo(169, 273);
        if (!resto.empty()) r.Texto(cIR3, Apara(resto.substr(0, 3)));
        if (resto.size() >= 6) r.Texto(cIR4, Apara(resto.substr(3, 3)));
        if (resto.size() >= 9) r.Texto(cIR5, Apara(resto.substr(6, 3)));
    }
    static void Status(const TLinha& l, TFaixa pagamento, TRegistroRetorno& r) {
        // A date of zeros leaves SITUACAO and DATA_PAGAMENTO untouched, neither paid nor rejected.
        if (pagamento.de == 0 || l.Campo(pagamento.de, pagamento.ate) == "000000") return;
        bool pago = false;
        // One "00" in any of the five columns is enough.
        for (int c = cIR1; c <= cIR5; ++c)
            if (r.Codigo(static_cast<TColuna>(c)) == "00") pago = true;
        if (pago) {
            r.Texto(cSITUACAO, "OK");
            r.DataObrigatoria(cDATA_PAGAMENTO, l, pagamento.de, pagamento.ate, TFormatoData::DDMMAA20);
        } else {
            r.Texto(cSITUACAO, "REJEITADO");
            r.Nulo(cDATA_PAGAMENTO);
        }
    }
    int lidas_ = 0;
};

}  // namespace

std::unique_ptr<TLeitorRetorno> LeitorRetornoSafra() { return std::make_unique<TLeitorSafra>(); }

// The statements are built once and kept; the reader is made anew for each run so that its count
// starts at zero. The third lookup is empty because Busca asks only for items and transfers.
void ProcessarRetornoSafra(TF_Processar_Retorno** formulario) {
    static const TConsultasRetorno consultas{
        ConsultaItem("Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from vorna_fin.item_pagamento_eletronico "),
        ConsultaTransferencia("Select /*PRG# 7327*/ rownum from vorna_fin.item_pagamento_transferencia "), {}};
    TLeitorSafra leitor;
    ProcessaRetorno(formulario, leitor, consultas);
}

}  // namespace vorna
