// The receivable screens' test database: a copy of the program's model (schema and data built
// once), the host routines, user DEMO of company 7, both clocks at 02/04/2025 09:00.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "frame/frame_fixture.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace vorna::test {

class ReceberDatabase : public FrameDatabase {
protected:
    // A program's model: the host schema with the test's rows, built once by the caller's static.
    static TDbConnection& NovoModelo(std::span<const char* const> dados) {
        TDbConnection& db = *OpenHostDatabase(":memory:").connection.release();
        for (const char* sql : dados) db.Execute(sql);
        return db;
    }
    // sessaoEmpresa false leaves the session without a company (the list then offers "<Todas>").
    void Prepara(TDbConnection& modelo, TDateTime relogio = EncodeDateTime(2025, 4, 2, 9, 0, 0),
                 bool sessaoEmpresa = true) {
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        db_.connection = OpenSqliteConnection(":memory:", "Default");
        db_.created = true;
        CopySqliteDatabase(modelo, Conn());
        host::RegisterHostRoutines(Conn());
        if (sessaoEmpresa) SetHostSessionCompany(Conn(), 7);
        Conn().SetUserName("DEMO", 1);
        handle_ = MakeHostConnection(Conn());
        Attach();
        SetServerClock(relogio);
        SetWorkstationClock(relogio);
    }
    // The list's query opened on one title, positioned on it (0: every open title).
    static void AbreTitulo(TQuery& lista, int chave) {
        lista.Close();
        lista.ParamByName("CHAVE").SetAsFloat(chave);
        lista.Open();
        if (chave) {
            ASSERT_TRUE(lista.Locate("chave", Variant(chave)));
        }
    }
    // The first column of the statement's first row as text ("" when null or none).
    static std::string Valor(const std::string& sql) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
        q.Open();
        return q.IsEmpty() || q.Fields().Fields(0)->IsNull() ? "" : q.Fields().Fields(0)->AsString();
    }
    void Encerra() {
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }
};

// The same with the user's receivable list (and its detail) created on it.
class ListaReceberDatabase : public ReceberDatabase {
protected:
    void CriaLista() {
        lista = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
        F_Titulo_Receber_Novo = lista.get();
        detalhe = lista->F_Detalhe;
    }
    void TearDown() override {
        F_Titulo_Receber_Novo = nullptr;
        lista.reset();
        Encerra();
    }
    TQuery& Q() { return *lista->Q_Titulo_Receber; }
    void Abre(int chave) { AbreTitulo(Q(), chave); }
    static std::string Scalar(const std::string& sql) { return Valor(sql); }
    void Exec(const std::string& sql) { Conn().Execute(sql); }

    std::unique_ptr<TF_Titulo_Receber_Novo> lista;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = nullptr;
};

}  // namespace vorna::test
