// HSBC's CNAB 240 return: the header's position 181 says whether the file is a consistency
// report; only segments A and J are payments; lotes of service "50" answer transfers between the
// company's own accounts; only IR1 is read.
#include "banking/returns/U_ProcessarRetornoHSBC.h"

#include "banking/returns/U_ProcessarRetornoCNAB240.h"

namespace vorna {

static TVarianteCNAB240 HSBC() {
    TVarianteCNAB240 v = VarianteCNAB240(
        "HSBC", "Select /*PRG# 7328*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from vorna_fin.item_pagamento_eletronico ");
    v.consultaTransferencia =
        ConsultaTransferencia("Select /*PRG# 7328*/ rownum, id_item_pagamento_transf  from vorna_fin.item_pagamento_transferencia ");
    v.cabecalho = TCabecalho240::Flag181;
    v.agenda = TAgenda240::Cabecalho;
    v.j52 = TJ52::Nenhum;
    v.chave = TChave240::Direta;
    v.numeroPagamentoTexto = true;
    v.transferencias = true;
    v.status = TStatus240::PorConfirmacao;
    v.soIR1 = true;
    v.brancoEhData = true;
    v.tipoDocumentoDoServico = true;
    TSegmento240& a = *Segmento(v, 'A');
    a.digitoAgencia = {};
    a.chave = {74, 89};
    a.valorDocumento = a.valorPagamento = {122, 134};   // integer part 122-132, decimals 133-134
    a.pagamento = {94, 101};
    TSegmento240& j = *Segmento(v, 'J');
    j.valorDocumento = j.valorPagamento = {155, 167};   // integer part 155-165, decimals 166-167
    *Segmento(v, 'N') = {};
    *Segmento(v, 'O') = {};
    return v;
}

static const TVarianteCNAB240& Variante() {
    static const TVarianteCNAB240 v = HSBC();
    return v;
}

void ProcessarRetornoHSBC(TF_Processar_Retorno** formulario) { ProcessaRetornoCNAB240(formulario, Variante()); }

std::unique_ptr<TLeitorRetorno> LeitorRetornoHSBC() { return std::make_unique<TLeitorCNAB240>(Variante()); }

}  // namespace vorna
