// The Unibanco return: the header read past, every line to the end examined. A row's status
// needs a payment date field other than zeros; a code in IR1 rejects it, the paid occurrence
// makes it OK with DATA_PAGAMENTO taken from the due date. Label8 and the scheduling flag are
// left as they were.
#include "banking/returns/U_ProcessarRetornoUnibanco.h"

#include "banking/returns/U_ProcessarRetorno.h"

namespace vorna {

namespace {

struct TFaixa {
    int de = 0, ate = 0;
};

// Where a line keeps what the status reads.
struct TDatas {
    // The format is used for the due date alone. The payment field is only compared with zeros,
    // never converted.
    TFaixa vencimento, pagamento;
    TFormatoData formato = TFormatoData::DDMMAA;
};

class TLeitorUnibanco : public TLeitorRetorno {
public:
    bool TemCabecalho() const override { return true; }
    // False means the line is no record and is not counted. True with busca left at Nenhuma means
    // a record without a key.
    bool Registro(const TLinha& l, TEstadoTela&, TRegistroRetorno& r) override {
        const std::string_view tipo = l.Campo(1, 1);
        if (tipo != "1" && tipo != "2") return false;
        // Counted before the sub-type is examined, so CID can skip numbers: if the second record
        // has sub-type "5", the next one still gets 3.
        ++ordinal_;
        r.Limpa(l, 500);
        // Limpa does not touch the base year, so it is given to each record here, before any date
        // is converted.
        r.anoBase = anoBase_;
        r.Inteiro(cID, ordinal_);
        TDatas datas;
        TFaixa chave;
        if (tipo == "1") {
            chave = {273, 282};
            datas = {{399, 404}, {378, 383}, TFormatoData::DDMMAA};
            // Sets its own amounts and cPROCESSAR; the shared lines at the end of the other branch
            // are not run for type 1.
            Tipo1(l, r);
        } else {
            const std::string_view sub = l.Campo(65, 65);
            // The size test also protects sub[0] below from an empty field.
            if (sub.size() != 1 || sub == "5") return true;   // no key: no row
            // The sub-type picks three things together: the key's range, the dates and the method
            // that fills the account columns.
            switch (sub[0]) {
                case '0': case '1': case '2': case '3': case '4': case '7': case '8':
                    chave = {79, 93};
                    datas = {{253, 258}, {351, 356}, TFormatoData::DDMMAA};
                    Conta(l, r);
                    break;
                case '9':
                    chave = {231, 245};
                    datas = {{253, 258}, {100, 105}, TFormatoData::DDMMAA};
                    CodigoDeBarras(l, r);
                    break;
                case '6':
                    chave = {357, 367};
                    // Due date and payment date are one field here, with the year first: 240315 is
                    // day 15 of month 03.
                    datas = {{351, 356}, {351, 356}, TFormatoData::AAMMDD};
                    Tributo(l, r);
                    break;
                default: return true;
            }
            r.Valor(cVALOR_DOCUMENTO, l, 66, 78);
            r.Repete(cVALOR_PAGAMENTO, cVALOR_DOCUMENTO);
            // Status compares this column with 1, so it has to be set before that call. Type 1
            // uses occurrences "17" and "22" instead of "52".
            r.Inteiro(cPROCESSAR, l.Campo(376, 377) == "52" ? 1 : 0);
        }
        const std::string_view texto = l.Campo(chave.de, chave.ate);
        r.Texto(cNUMERO_PAGAMENTO, texto);
        // The text is shown as payment number even when it is not numeric, but then no item is
        // looked up.
        if (NumeroDe(texto, r.chave)) r.busca = TBusca::Item;
        r.Texto(cTIPO, "D");
        r.Inteiro(cTIPO_DOCUMENTO, 0);
        r.Nulo(cFORMA_PAGAMENTO);
        r.preenche.numeroTituloDoItem = true;
        r.preenche.modalidadeDoItem = true;
        r.Vencimento(cDATA_VENCIMENTO, l, datas.vencimento.de, datas.vencimento.ate, datas.formato);
        // Last of the steps that depend on each other: it reads IR1 and cPROCESSAR, both filled by
        // the branches above.
        Status(l, datas, r);
        r.Inteiro(cCODIGO_BANCO, 409);
        return true;
    }
    // Processing goes ahead without consulting the scheduling flag.
    void Fim(TEstadoTela& tela) override { tela.processa = true; }

private:
    // IR1 to IR3 side by side from 384, IR4 and IR5 from 400.
    static void Codigos(const TLinha& l, TRegistroRetorno& r) {
        r.Codigos(cIR1, 3, l, 384);
        r.Codigos(cIR4, 2, l, 400);
    }
    // The summary is joined after its pieces are read and comes out as
    // bank/agency/account-digit/payee.
    static void Tipo1(const TLinha& l, TRegistroRetorno& r) {
        r.Campo(cFORNECEDOR, l, 165, 194);
        r.Numero(cBANCO, l, 215, 217);
        r.Campo(cAGENCIA, l, 195, 198);
        r.Numero(cCONTA_CORRENTE, l, 199, 204);
        r.Campo(cDIGITO_CONTA_CORRENTE, l, 205, 205);
        r.Junta(cCAMPO_TOTAL, {cBANCO, "/", cAGENCIA, "/", cCONTA_CORRENTE, "-", cDIGITO_CONTA_CORRENTE, "/", cFORNECEDOR});
        r.Valor(cVALOR_DOCUMENTO, l, 405, 417);
        r.Valor(cVALOR_PAGAMENTO, l, 488, 500);
        const std::string_view ocorrencia = l.Campo(376, 377);
        r.Inteiro(cPROCESSAR, ocorrencia == "17" || ocorrencia == "22" ? 1 : 0);
        // This kind of line brings no codes, so its situation rests on the payment field and the
        // occurrence.
        for (int c = cIR1; c <= cIR5; ++c) r.Nulo(static_cast<TColuna>(c));
    }
    static void Conta(const TLinha& l, TRegistroRetorno& r) {
        r.Campo(cFORNECEDOR, l, 106, 135);
        r.Numero(cBANCO, l, 44, 47);
        r.Campo(cAGENCIA, l, 48, 51);
        r.Campo(cDIGITO_AGENCIA, l, 324, 324);
        r.Numero(cCONTA_CORRENTE, l, 52, 61);
        r.Campo(cDIGITO_CONTA_CORRENTE, l, 325, 325);
        // Needs all five account columns already filled; it joins them as
        // bank/agency-digit/account-digit.
        r.CampoTotalCompleto();
        Codigos(l, r);
    }
    static void CodigoDeBarras(const TLinha& l, TRegistroRetorno& r) {
        r.Campo(cFORNECEDOR, l, 106, 135);
        r.Numero(cBANCO, l, 44, 47);
        // A barcode payment has no account. The columns are nulled explicitly, since Limpa only
        // marks them as untouched, and the summary is bank/payee.
        for (TColuna c : {cAGENCIA, cCONTA_CORRENTE, cDIGITO_CONTA_CORRENTE}) r.Nulo(c);
        r.CampoTotalBancoNome();
        r.Codigos(cIR1, 2, l, 378);   // position 382 is not read
        r.Codigos(cIR3, 3, l, 383);
    }
    static void Tributo(const TLinha& l, TRegistroRetorno& r) {
        r.Campo(cFORNECEDOR, l, 13, 42);
        // The bank is a constant, not read from the line, and has to be set before the joins: a
        // "1" at 334 gives "409/DARF/" and the payee.
        r.Inteiro(cBANCO, 409);
        r.Campo(cAGENCIA, l, 2, 5);
        r.Numero(cCONTA_CORRENTE, l, 6, 11);
        r.Campo(cDIGITO_CONTA_CORRENTE, l, 12, 12);
        const std::string_view tributo = l.Bruto(334, 334);
        if (tributo == "1") r.Junta(cCAMPO_TOTAL, {cBANCO, "/DARF/", cFORNECEDOR});
        // With any other value at 334 this method writes no summary.
        if (tributo == "2") r.Junta(cCAMPO_TOTAL, {cBANCO, "/GPS/", cFORNECEDOR});
        Codigos(l, r);
    }
    // The tests run in order: zeros in the payment field end it, then a code in IR1 rejects even
    // when the occurrence is a paid one, then cPROCESSAR at 1 gives OK. A record passing none of
    // them keeps SITUACAO untouched. IR2 to IR5 are not consulted.
    static void Status(const TLinha& l, const TDatas& d, TRegistroRetorno& r) {
        // Only six zeros stop here; a blank field goes on to the tests below.
        if (l.Campo(d.pagamento.de, d.pagamento.ate) == "000000") return;
        if (!r.Codigo(cIR1).empty()) {
            r.Texto(cSITUACAO, "REJEITADO");
            r.Nulo(cDATA_PAGAMENTO);
        } else if (r.col[cPROCESSAR].n == 1) {
            r.Texto(cSITUACAO, "OK");
            r.DataObrigatoria(cDATA_PAGAMENTO, l, d.vencimento.de, d.vencimento.ate, d.formato);
        }
    }
    int ordinal_ = 0;
    // Taken once when the reader is made, so the two-digit years of a whole file are read against
    // the same base.
    const int anoBase_ = AnoBaseDoisDigitos();
};

}  // namespace

std::unique_ptr<TLeitorRetorno> LeitorRetornoUnibanco() { return std::make_unique<TLeitorUnibanco>(); }

// Registro asks only for items, so the other two lookups stay empty. The reader is local because
// its record number must start again with each file.
void ProcessarRetornoUnibanco(TF_Processar_Retorno** formulario) {
    static const TConsultasRetorno consultas{
        ConsultaItem("Select /*PRG #7973*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from vorna_fin.item_pagamento_eletronico "),
        {}, {}};
    TLeitorUnibanco leitor;
    ProcessaRetorno(formulario, leitor, consultas);
}

}  // namespace vorna
