// A fresh in-memory host database with a few batch items, the host's return screen on it, return
// files written by hand into a temporary folder, and a builder of fixed-width records.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/HostDatabase.h"
#include "host/api/HostRetorno.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/UiDriver.h"

namespace vorna::test {

// A record of a width filled with blanks, fields placed at 1-based positions.
class Registro {
public:
    explicit Registro(int largura) : texto_(largura, ' ') {}
    // Writes over whatever the span held, so a later field wins over an earlier one. pos must be
    // at least 1, since pos - 1 is used as an unsigned offset.
    Registro& Em(int pos, const std::string& valor) {
        // A field that runs past the end widens the record with blanks instead of failing: on a
        // width of 6, "abc" at position 5 needs 5 - 1 + 3 = 7 bytes, so the text grows to 7.
        if (texto_.size() < pos - 1 + valor.size()) texto_.resize(pos - 1 + valor.size(), ' ');
        texto_.replace(pos - 1, valor.size(), valor);
        return *this;
    }
    // Meant for shortening, to get a truncated record: a width above the current one would fill
    // with NUL bytes, not blanks.
    Registro& Corta(int largura) {
        texto_.resize(largura);
        return *this;
    }
    // Lets a chain of Em calls stand directly as an element of the vector that Arquivo takes.
    operator std::string() const { return texto_; }
    const std::string& Texto() const { return texto_; }

private:
    std::string texto_;
};

class RetornoTest : public ::testing::Test {
protected:
    std::unique_ptr<TDbConnection> conn;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TF_Processar_Retorno> tela;
    // Borrowed from tela, which owns the form; it is valid only until TearDown resets tela.
    TF_Processar_Retorno* formulario = nullptr;   // the host's variable
    std::string pasta;
    std::unique_ptr<UiDriver> ui;

    void SetUp() override {
        // The SQLite in-memory database lives and dies with this connection, so every test starts
        // from empty tables.
        conn = OpenSqliteConnection(":memory:");
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(conn.get());
        CopyHostSchema(*conn);
        // Process id plus test name keep parallel runs apart; the final slash lets Arquivo append
        // a bare file name.
        pasta = (std::filesystem::temp_directory_path() /
                 ("vorna_retorno_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string() + "/";
        std::filesystem::create_directories(pasta);
        // Pins today to 20 March 2025 before the form exists, so results that depend on the date
        // do not change with the day of the run.
        SetWorkstationClock(EncodeDate(2025, 3, 20));
        tela = std::make_unique<TF_Processar_Retorno>();
        formulario = tela.get();
        ui = std::make_unique<UiDriver>();
        // item 10233 pays title 5001 through modality row 7001
        Item(10233, 5001, 7001);
    }
    // Releases in the reverse order of creation: db holds a raw handle to conn, so conn goes last
    // of the four.
    void TearDown() override {
        ui.reset();
        tela.reset();
        db.reset();
        conn.reset();
        ResetWorkstationClock();
        std::filesystem::remove_all(pasta);
    }

    void Exec(const std::string& sql) { conn->Execute(sql); }
    // An empty retorno is stored as SQL null, not as ''. The text is quoted as it stands, so it
    // must hold no single quote. Every item belongs to payment 1.
    void Item(long long item, long long titulo, long long modalidade, const std::string& retorno = "") {
        Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (" + std::to_string(item) +
             ", 1, " + std::to_string(titulo) + ", " + std::to_string(modalidade) + ", " +
             (retorno.empty() ? "null" : "'" + retorno + "'") + ")");
    }
    void Transferencia(long long id, const std::string& retorno = "") {
        Exec("insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, "
             "retorno) values (" + std::to_string(id) + ", 1, " + (retorno.empty() ? "null" : "'" + retorno + "'") + ")");
    }
    // Unlike retorno above, an empty rastreamento is stored as '' and never as null.
    void Modalidade(long long id, const std::string& rastreamento) {
        Exec("insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, codigo_rastreamento) values (" +
             std::to_string(id) + ", '" + rastreamento + "')");
    }

    // Writes the lines (CR LF) and names the file in Edit2.
    std::string Arquivo(const std::vector<std::string>& linhas, const std::string& nome = "retorno.ret") {
        std::string caminho = pasta + nome;
        // Binary mode keeps each CR LF as written on every platform; a second call with the same
        // name replaces the file.
        std::ofstream out(caminho, std::ios::binary);
        for (const std::string& l : linhas) out << l << "\r\n";
        // Flushes the bytes before a test makes the screen read the file.
        out.close();
        tela->Edit2->SetText(caminho);
        return caminho;
    }

    // The rows of Q_Retorno, each as COLUMN=value for the given columns.
    std::vector<std::string> Linhas(const std::vector<std::string>& colunas) {
        std::vector<std::string> out;
        TQuery& q = *tela->Q_Retorno;
        q.First();
        while (!q.Eof()) {
            std::string l;
            // Pairs are joined by one blank, as in "A=1 B=2", in the order of colunas.
            for (const std::string& c : colunas) l += (l.empty() ? "" : " ") + c + "=" + q.FieldByName(c)->AsString();
            out.push_back(l);
            q.Next();
        }
        // The walk moves the form's own cursor, so it ends back on the first row, which Campo and
        // Nulo then read.
        q.First();
        return out;
    }
    int Rows() { return tela->Q_Retorno->RecordCount(); }
    std::string Campo(const std::string& c) { return tela->Q_Retorno->FieldByName(c)->AsString(); }
    bool Nulo(const std::string& c) { return tela->Q_Retorno->FieldByName(c)->IsNull(); }
    std::string Label8() { return tela->Label8->Caption(); }
    bool Processa() { return tela->b_processa->Enabled(); }
};

}  // namespace vorna::test
