// The boleto forms' tests: the registration client's fixture (boleto data, local HTTPS service,
// settings, temporary folder, a user answering every box), both clocks at 02/04/2025, the desktop's
// opener and printer recorded, and the receivables list and title detail open on a title.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/plugboleto/plugboleto_fixture.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "host/HostDatabase.h"
#include "platform/db/Params.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxEdits.h"
#include "support/gravador_shell.h"

namespace vorna::test {

class ImpressaoFixture : public PlugBoletoFixture {
protected:
    void SetUp() override {
        PlugBoletoFixture::SetUp();
        SetServerClock(EncodeDateTime(2025, 4, 2, 10, 11, 12));
    }
    void TearDown() override {
        Fecha();
        PlugBoletoFixture::TearDown();
    }
    // The list and the detail on `titulo`, then the boleto form for it.
    void Abre(int titulo) {
        Fecha();
        // What the title list needs of the titles and the user (ledger item, species, companies),
        // once per database.
        if (Scalar("select count(*) from vorna.usuario_empresa") == "0")
            RunSqlFile(Conn(), HostDemoFolder() + "/80_titulos_receber.sql");
        lista_ = std::make_unique<TF_Titulo_Receber_Novo>();
        F_Titulo_Receber_Novo = lista_.get();
        // Opened on the title by its key, as a calling screen does.
        lista_->Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(titulo);
        lista_->Q_Titulo_Receber->Open();
        ASSERT_TRUE(lista_->Q_Titulo_Receber->Locate("chave", Variant(titulo)));
        detalhe_ = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
        F_Titulo_Receber_Novo_Detalhe = detalhe_.get();
        form_ = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>();
        F_Titulo_Receber_Novo_Detalhe_Boleto = form_.get();
        form_->setSequencialTitulo(titulo);
    }
    void Fecha() {
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        form_.reset();
        F_Titulo_Receber_Novo_Detalhe = nullptr;
        detalhe_.reset();
        F_Titulo_Receber_Novo = nullptr;
        lista_.reset();
    }
    // The unshown form's fields as a batch or the caller puts them.
    void Preenche(const std::string& dataBase, const std::string& justificativa, int opcao = 0) {
        form_->rdgValorDocumento->SetItemIndex(opcao);
        form_->edtDataBase->SetText(dataBase);
        form_->mmJustificativa->SetText(justificativa);
    }
    // Title 5001 on the default account 341 (kind `tipo`); "PB" through a species agreement.
    void ContaDoServico(const std::string& tipo) {
        AlteraTitulo(5001, {{"sequencial_conta_corrente", "341"}});
        if (tipo == "PB")
            Exec("update vorna_fin.especie_cobranca set id_convenio_plugboleto = 77 where id_especie_cobranca = 1");
        else
            AlteraConta({{"tipo_remessa", "'" + tipo + "'"}});
    }
    int Conta(const std::string& sql) { return std::stoi(Scalar("select count(*) from " + sql)); }

    TGravadorShell programas_;
    std::unique_ptr<TF_Titulo_Receber_Novo> lista_;
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> detalhe_;
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> form_;
};

}  // namespace vorna::test
