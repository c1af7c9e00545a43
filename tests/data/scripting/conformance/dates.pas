program t_dates;
var
  dt, t: TDateTime;
  y, m, d, h, n, s, ms: Word;
begin
  dt := EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
  Writeln(DateToStr(dt) + '|' + TimeToStr(dt) + '|' + DateTimeToStr(dt));
  Writeln(FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', dt));
  Writeln(FormatDateTime('d/m/yy h:n:s am/pm ddd dddd mmm mmmm', dt));
  Writeln(IntToStr(DayOfWeek(dt)) + ' ' + FloatToStr(dt));
  Writeln(IntToStr(DateTimeToUnix(dt)) + ' ' + FloatToStr(UnixToDateTime(0)) + ' ' + FloatToStr(UnixToDateTime(86400 * 365)));
  DecodeDate(dt, y, m, d);
  DecodeTime(dt, h, n, s, ms);
  Writeln(IntToStr(y) + ' ' + IntToStr(m) + ' ' + IntToStr(d) + ' ' + IntToStr(h) + ' ' + IntToStr(n) + ' ' + IntToStr(s) + ' ' + IntToStr(ms));
  dt := EncodeDate(2000, 2, 29);
  Writeln(DateToStr(dt + 1) + ' ' + DateToStr(dt - 60) + ' ' + FloatToStr(EncodeDate(1899, 12, 30)) + ' ' + FloatToStr(EncodeDate(1, 1, 1)));
  if TryEncodeDate(2023, 2, 29, t) then Writeln('leap?') else Writeln('2023-02-29 invalid');
  if TryEncodeTime(23, 59, 59, 999, t) then Writeln(FormatDateTime('hh:nn:ss.zzz', t));
  try
    EncodeDate(2024, 13, 1);
  except
    on E: EConvertError do Writeln('EConvertError');
  end;
  Writeln(DateToStr(StrToDate('31-12-1999')) + ' ' + BoolToStr(IsLeapYear(1900), True) + ' ' + BoolToStr(IsLeapYear(2000), True));
  Writeln(FormatDateTime('dd.mm.yyyy', EncodeDate(1970, 1, 1)) + ' ' + FormatDateTime('hh:nn', EncodeTime(9, 5, 0, 0)));
end.
