#include "list/RowBuilding.h"

#include "base/Format.h"
#include "base/Text.h"

std::shared_ptr<TRowValues> RecordRowValues(const TApplicationRecord& r, const TMachineValues& m,
                                            const std::u16string& acquisitionTime) {
  auto values = std::make_shared<TRowValues>();
  TRowValues& v = *values;
  using enum TColumnId;
  v[DisplayName] = r.DisplayName, v[Version] = r.Version, v[Publisher] = r.Publisher;
  v[InstallDate] = r.InstallDate, v[SizeMB] = r.SizeMB, v[LastUsed] = r.LastUsed, v[TimesUsed] = r.TimesUsed;
  v[ProductID] = r.ProductID, v[RegisteredOwner] = r.RegisteredOwner, v[RegisteredCompany] = r.RegisteredCompany;
  v[Language] = r.Language, v[SupportUrl] = r.SupportUrl, v[SupportTelephone] = r.SupportTelephone;
  v[HelpLink] = r.HelpLink, v[InstallLocation] = r.InstallLocation, v[InstallSource] = r.InstallSource;
  v[Contact] = r.Contact, v[Comments] = r.Comments, v[Image] = r.Image, v[ReadmeUrl] = r.ReadmeUrl;
  v[UpdateInfoUrl] = r.UpdateInfoUrl, v[Size] = r.Size, v[Image2] = r.Image2;
  v[ComputerName] = m.ComputerName, v[OSName] = m.ProductName, v[OSVersion] = m.CSDVersion;
  v[UserName] = m.RegisteredOwner, v[OrganizationName] = m.RegisteredOrganization;
  v[AcquisitionTime] = acquisitionTime;
  v[AccountName] = r.AccountName;
  v.Key = r.DisplayName + u"\t" + r.Version;
  v.Actions = r.PossibleActions;
  v.Place = r.Place;
  return values;
}

TListItem* AddRecordRow(TListStore& list, const TApplicationRecord& record, bool showUpdates, bool numbered,
                        const TMachineValues& machine) {
  if (!PassesListingFilter(record, showUpdates)) return nullptr;
  TListItem& row = list.AddItem();
  if (list.Items.size() == 1) list.AcquisitionTime = FormatDateTime(Platform().Now());
  row.Values = RecordRowValues(record, machine, list.AcquisitionTime);
  row.ImageIndex = list.SmallImages.Add(record.Bitmap ? *record.Bitmap : TBitmap::Create(16, 16));
  row.Numbered = numbered;
  return &row;
}
