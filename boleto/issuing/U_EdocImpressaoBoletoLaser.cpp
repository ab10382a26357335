// The laser print of the boleto service form: the open titles of the listed invoices printed (or
// previewed) one after the other straight through the boleto engine, each with a new nosso
// número. Nothing else is kept: no PDF, no stored boleto, no e-mail, no homologation check.
#include "boleto/engine/kvCobranca.h"
#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Query.h"

namespace vorna {

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick(TObject*) {
    AbreConsultaBoletoLaser(RetornaDataHoraServidor());
    TQuery& r = *Q_Impressao_Boleto_Laser;
    if (r.IsEmpty()) FinalizaComMensagem("Não há boletos a serem impressos!");
    VerificaPrimeiroTitulo();
    VerificaComponentesPDF();
    AbreParametrosEmpresa();
    for (; !r.Eof(); r.Next()) {
        NumeraTitulo();
        // The filling starts from a fresh title and sets the payer's-receipt line itself.
        PreencheTituloBoleto(0, TPreenchimentoBoleto::ImpressaoLaser);
        if (Imprimir == 0) kvBoleto->Visualizar();
        else kvBoleto->Imprimir();
    }
}

}  // namespace vorna
