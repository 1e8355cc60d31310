/*
 * Shows the loads of a date range in plate order as fixed-width lines of 128 characters. The
 * headings cover the plate, the tons, the minimum, mean and maximum of five temperature channels,
 * and a status column. On load the window lists today's range under the channel names currently
 * set in the constants. OK lists a typed range under the channel names stored with its first load.
 * Printing goes through printWindow, which is handed the step that advances the number series and
 * records the new number in ReportsState.
 */
#include "reports/form_rel_temp.h"

#include "plant/controller/link.h"
#include "platform/value/conversions.h"
#include "reports/loads_in_plate_order.h"
#include "reports/no_printer_dialog.h"
#include "reports/reports_state.h"

#include <array>

namespace usina {

namespace {

// A Null or Empty value shows as a blank rather than going through toText.
std::string textOf(const Value& value) {
    return value.isNull() || value.isEmpty() ? std::string() : toText(value);
}

} // namespace

FormRelTemp::FormRelTemp(Station& station)
    : ReportWindow(station, "FormRelTemp", "Relatório de Temperatura") {
    // The whole line of 128 characters and every heading fit the window in a small fixed-pitch font.
    layOut(ReportLayout{"Relatório de Temperaturas Nº", 792, 500, 250, 7, 7, 2}, Label5, Lblnum,
           ListRelPlacas);
    layOutHeadings();
    // Ties each control event to its handler. Each handler runs its work through
    // services.RunTrapped, except dataf_LostFocus.
    CmdOk.Click = [this] { CmdOk_Click(); };
    CmdImprimir.Click = [this] { CmdImprimir_Click(); };
    datai.LostFocus = [this] { datai_LostFocus(); };
    dataf.LostFocus = [this] { dataf_LostFocus(); };
}

// Over the pieces of the line: plate [0,9), tons [9,15), then per channel its minimum, mean and maximum,
// the groups two blanks apart, and the rating from character 121.
void FormRelTemp::layOutHeadings() {
    using forms::Alignment;
    Label3.setCaption("Placa");
    placeHeading(Label3, 0, 9, Alignment::Left, 1);
    Label6.setCaption("tons");
    placeHeading(Label6, 9, 15, Alignment::Right, 1);
    const std::array<forms::Label*, 5> names = channelNames();
    const std::array<std::array<forms::Label*, 3>, 5> subheadings{{{&Label4, &Label7, &Label8},
                                                                   {&Label10, &Label11, &Label12},
                                                                   {&Label14, &Label15, &Label17},
                                                                   {&Label18, &Label13, &Label9},
                                                                   {&Label21, &Label20, &Label19}}};
    // The groups are 20, 19, 18, 19 and 19 characters wide. With two blanks after each group, the
    // last one ends at 119 and the status begins at 121.
    const std::array<std::array<int, 3>, 5> widths{{{7, 6, 7}, {6, 6, 7}, {5, 6, 7}, {6, 6, 7}, {6, 6, 7}}};
    const std::array<forms::Line*, 5> lines{&Line1, &Line2, &Line3, &Line4, &Line5};
    const char* captions[] = {"Min", "Med", "Max"};
    // Worked through the loop: channel 1 spans [16,36), channel 2 [38,57), channel 3 [59,77),
    // channel 4 [79,98) and channel 5 [100,119). The separators fall at 15.5, 37, 58, 78 and 99.
    int at = 16;
    for (std::size_t k = 0; k < 5; ++k) {
        const int groupStart = at;
        // In the middle of the blanks before the group: one after the tons, two between channels.
        placeSeparator(*lines[k], groupStart - (k == 0 ? 0.5 : 1.0));
        for (std::size_t v = 0; v < 3; ++v) {
            subheadings[k][v]->setCaption(captions[v]);
            placeHeading(*subheadings[k][v], at, at + widths[k][v], Alignment::Right, 1);
            at += widths[k][v];
        }
        // The channel name is centred over all three of its subheadings, from the group's start to
        // the end of its last width.
        placeHeading(*names[k], groupStart, at, Alignment::Center, 0);
        at += 2;
    }
    Label2.setCaption("Status");
    placeHeading(Label2, 121, 128, Alignment::Left, 1);
}

std::array<forms::Label*, 5> FormRelTemp::channelNames() {
    // Index k is the label for channel k+1, so the names line up with the fields nomet1 to nomet5.
    return {&Lblmat1, &Lblmat2, &Lblmat3, &Lblmat4, &Lblmat5};
}

void FormRelTemp::Form_Load() {
    // Lists the loads under the current names, so the headings match the constants rather than any
    // stored load.
    services.RunTrapped(name(), "cmdOK", [this] {
        services.TranslateForm(*this);
        const DateRange range = showToday();
        ListRelPlacas.clear();
        showCurrentChannelNames();
        listLoads(range, Headings::currentChannels);
    });
}

void FormRelTemp::CmdOk_Click() {
    services.RunTrapped(name(), "cmdOK", [this] {
        // When typedRange gives no range, the list and the headings stay as they were.
        if (const std::optional<DateRange> range = typedRange()) {
            ListRelPlacas.clear();
            listLoads(*range, Headings::firstLoad);
        }
    });
}

void FormRelTemp::showCurrentChannelNames() {
    db.ConstantsRecordset.moveFirst();
    for (std::size_t k = 0; k < 5; ++k) {
        channelNames()[k]->setCaption(textOf(db.ConstantsRecordset.field("nomet" + std::to_string(k + 1))));
    }
}

// The loads of the range in plate order; none leaves the number and the headings as they were.
void FormRelTemp::listLoads(DateRange range, Headings headings) {
    const LoadsInPlateOrder loads = loadsInPlateOrder(st.programFolder() / "dat2.mdb", range,
                                                      st.group<Link>().HasFiveTemperatures, db.Writes);
    if (loads.lines.empty()) {
        return;
    }
    // Reached only when loads exist, so an empty range leaves the number shown before.
    Lblnum.setCaption(series.lastNumberText());
    // With firstLoad the headings take the names recorded with the range's first load. Otherwise
    // they are read again from the constants.
    if (headings == Headings::firstLoad) {
        for (std::size_t k = 0; k < 5; ++k) {
            channelNames()[k]->setCaption(loads.firstChannelNames[k]);
        }
    } else {
        showCurrentChannelNames();
    }
    for (const std::string& line : loads.lines) {
        ListRelPlacas.addItem(line);
    }
    db.RelPlacasRecordset.moveLast();
}

void FormRelTemp::datai_LostFocus() {
    services.RunTrapped(name(), "datai", [this] { checkDateBox(datai); });
}

void FormRelTemp::dataf_LostFocus() {
    checkDateBox(dataf);
}

void FormRelTemp::CmdImprimir_Click() {
    // The numbering step runs only when printWindow calls it. After advance(), the ReportsState
    // number takes the series' last number.
    printWindow([this] {
        series.advance();
        st.group<ReportsState>().RelPlacasNumber = series.lastNumber();
    });
}

void FormRelTemp::showNoPrinterDialog() {
    // Opened modally, so control comes back only after the dialog closes.
    st.form<FormErro5>().ShowModal();
}

} // namespace usina
