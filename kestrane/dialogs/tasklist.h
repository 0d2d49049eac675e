#pragma once

// The two lists of tasks the main window shows: the tasks of the selected
// day (kept in grid.grd) and the to-do list (gridNon.grd).
enum class TaskList
{
    Dated,
    Todo
};

// Why an existing task is opened in the task editor.
enum class EditPurpose
{
    Edit,
    Complete
};
